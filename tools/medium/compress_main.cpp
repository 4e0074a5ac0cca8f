// Compresses one file of the install medium:
//   daxel_szdd_compress <file> <medium file> <installed name>
// e.g. build/bin/trace build/medium/trace.ex_ trace.exe.  The installed
// name's last character is the one the medium's name leaves out.
#include <cstdio>
#include <string>

#include "szdd_compressor.h"

int main(int argc, char** argv) {
  if (argc != 4 || !argv[3][0]) {
    std::fprintf(stderr, "usage: %s <file> <medium file> <installed name>\n", argv[0]);
    return 2;
  }
  const std::string installed = argv[3];
  return tools::medium::CompressFile(argv[1], argv[2], installed.back()) ? 0 : 1;
}
