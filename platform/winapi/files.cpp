// Directory listing, making and changing, on host folders reached through
// the DOS path mapping.
#include "winapi/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "winapi/dos_paths.h"
#include "winapi/text_case.h"

namespace platform {

namespace {

using platform::LowerAscii;

// "*" and "?" over name, without regard to case; backtracks to the last
// star only, which keeps the walk linear in practice.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Records the star and where name stood; a later mismatch retries with the star taking one
      // more character. For "*.3dl" against "a.b.3dl", the first '.' fails at 'b', so the star
      // grows to "a.b".
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view pattern) {
  const PathParts parts = SplitPath(pattern);
  const std::string where = parts.drive + parts.dir;
  // A pattern without a directory lists "." directly, with no case matching of folders.
  const std::string folder = where.empty() ? std::string(".") : HostPath(where);
  std::string name_pattern = parts.name + parts.ext;
  if (name_pattern == "*.*") name_pattern = "*";  // DOS: also names without a dot

  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // Names starting with '.' are skipped before matching, which also drops "." and "..".
    if (name.empty() || name[0] == '.' || !MatchesPattern(name, name_pattern)) continue;
    struct stat st {};
    const std::string full = folder + "/" + std::string(name);
    // stat follows links, so a link to an ordinary file is listed.
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

int MakeDirectory(std::string_view path) {
  // The drive's root folder is made first, so "c:\\x" works on a fresh setup; a missing deeper
  // parent still fails.
  if (const char drive = PathDrive(path)) MakeDriveFolder(drive);
  if (::mkdir(HostPath(path).c_str(), 0777) == 0) return 0;
  switch (errno) {
    // An existing path gets the library's access-denied number, not a separate code for "exists".
    case EEXIST: return kAccessDenied;
    case ENOENT:
    case ENOTDIR: return kNoSuchPath;
    default: return kRefused;
  }
}

bool ChangeDirectory(std::string_view path) {
  if (const char drive = PathDrive(path)) MakeDriveFolder(drive);
  const std::string host = HostPath(path);
  return !host.empty() && ::chdir(host.c_str()) == 0;
}

}  // namespace platform

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
  static constexpr char kWindows[] = "C:\\WINDOWS";
  constexpr UINT length = sizeof kWindows - 1;
  // size must hold the ten characters and the terminator: a size of 10 or less returns 11 and
  // copies nothing.
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, kWindows, length + 1);
  return length;
}
