// A stand-in for trace, render and POV-Ray, started by the editor's hand-off
// tests.
//
// It reads the file named by its first argument (after POV-Ray's "+i") at
// once, as the real
// programs do while their window is made, and writes what it found to
// <DAXEL_STANDIN_LOG>/<program>-<file>.first: its program path, each
// argument, its working folder, then the file's bytes.  Then it tells its
// starter it is ready.  With DAXEL_STANDIN_HOLD set it waits, as render
// does behind its lamp warning, until a file of that name exists, and reads
// the file once more into ....second.  It ends with the status in
// DAXEL_STANDIN_EXIT (0 without it).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "winapi/ready_signal.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Record(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  std::ofstream(partial, std::ios::binary) << text;
  fs::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
  const char* log = std::getenv("DAXEL_STANDIN_LOG");
  std::string file = argc > 1 ? argv[1] : "";
  if (file.rfind("+i", 0) == 0) file = file.substr(2);
  const std::string base = std::string(log ? log : ".") + "/" + fs::path(argv[0]).filename().string() + "-" +
                           fs::path(file).filename().string();
  std::string head = std::string("program=") + argv[0] + "\n";
  for (int i = 1; i < argc; ++i) head += std::string("arg=") + argv[i] + "\n";
  head += "cwd=" + fs::current_path().string() + "\n";
  Record(base + ".first", head + Contents(file));
  platform::SignalReadyToStarter();
  if (const char* hold = std::getenv("DAXEL_STANDIN_HOLD")) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(hold) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Record(base + ".second", head + Contents(file));
  }
  const char* status = std::getenv("DAXEL_STANDIN_EXIT");
  return status ? std::atoi(status) : 0;
}
