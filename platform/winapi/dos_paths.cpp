// Path translation: for now every path is a host path; drive and case
// mapping come with the path layer.
#include "winapi/dos_paths.h"

#include <sys/stat.h>

#include <cstdio>

namespace platform {

std::string HostPath(std::string_view path, bool /*creating*/) { return std::string(path); }

std::FILE* OpenFile(std::string_view path, const char* mode) {
  const bool creating = mode[0] == 'w' || mode[0] == 'a';
  return std::fopen(HostPath(path, creating).c_str(), mode);
}

bool RemoveFile(std::string_view path) { return std::remove(HostPath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  return std::rename(HostPath(from).c_str(), HostPath(to, true).c_str()) == 0;
}

bool FileIsReadable(std::string_view path) {
  std::FILE* f = OpenFile(path, "r");
  if (!f) return false;
  // A directory opens for reading here but not on the system the programs
  // come from; it is no readable file.
  struct stat st {};
  const bool regular = fstat(fileno(f), &st) == 0 && !S_ISDIR(st.st_mode);
  std::fclose(f);
  return regular;
}

}  // namespace platform
