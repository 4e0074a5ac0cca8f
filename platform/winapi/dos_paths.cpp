// DOS paths to host paths: drive folders, case-blind matching of components
// and the directories a created file needs.
#include "winapi/dos_paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "winapi/text_case.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A drive prefix needs a letter followed by a colon at index 1: "c:" and "C:x" qualify, ":x" and
// "1:" do not.
bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

using platform::LowerAscii;
using platform::SameNoCase;

// Splits on any run of either separator, so empty components never appear: "\\a//b\\" gives "a"
// and "b". The views point into path, which must outlive the result.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    std::size_t end = i;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > i) parts.push_back(path.substr(i, end - i));
    i = end;
  }
  return parts;
}

// lstat does not follow links, so a dangling symbolic link still counts as an existing entry.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of folder that names component, exactly or else without regard
// to case; empty when there is none.
std::string MatchEntry(const std::string& folder, std::string_view component) {
  // The name as written is tried first with one lstat, so the directory scan runs only when no
  // entry has exactly that spelling.
  std::string exact = folder.empty() ? std::string(component) : folder + "/" + std::string(component);
  if (Exists(exact)) return std::string(component);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // Among several case-blind matches the byte-smallest wins, so "README" beats "ReadMe" whatever
    // order readdir returns them in.
    if (SameNoCase(name, component) && (best.empty() || name < best)) best = name;
  }
  ::closedir(dir);
  return best;
}

// mkdir -p of a host folder; an existing folder is fine.
bool MakeFolders(const std::string& folder) {
  // Calls mkdir on each prefix that ends before a '/' and on the whole path. For "/a/b" it makes
  // "/a" and then "/a/b". Starting at 1 skips the root.
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string prefix = folder.substr(0, i);
    // EEXIST is accepted for every prefix even when the entry is a file, which is why the final
    // IsDirectory check decides the result.
    if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return IsDirectory(folder);
}

std::string DataHome() {
  // Only absolute values are used. A relative XDG_DATA_HOME or HOME is ignored, and the password
  // entry, then /tmp, stand in for HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return std::string(home) + "/.local/share";
}

std::string TrimTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// One host folder per letter, indexed by letter - 'a'; an empty entry means no default was set.
// The mutex serialises DriveFolder's reads and SetDefaultDriveFolder's writes.
struct DriveDefaults {
  std::mutex lock;
  std::array<std::string, 26> folders;
};

DriveDefaults& Defaults() {
  static DriveDefaults defaults;
  return defaults;
}

// Walks components from folder on, matching each one; ".." and "." are
// resolved as the drive's own (never above base).  Directories are made for
// every component but the last when creating.
std::string ResolveOnDrive(const std::string& root, std::string_view rest, bool creating) {
  std::vector<std::string> resolved;
  // Dot components are folded before the disk is touched. For "..\\..\\a", each ".." on an empty
  // stack pops nothing, so the result is just "a" and never climbs above root.
  for (std::string_view part : Components(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!resolved.empty()) resolved.pop_back();
      continue;
    }
    resolved.emplace_back(part);
  }
  // The drive's own folder is made first, since each later mkdir needs its parent to exist.
  if (creating) MakeFolders(root);
  std::string path = root;
  bool matching = true;  // no matching below a folder that does not exist
  for (std::size_t i = 0; i < resolved.size(); ++i) {
    std::string name = resolved[i];
    // Once one component misses, every later one is taken as written: a folder that does not exist
    // has no entries to compare with.
    if (matching) {
      std::string found = MatchEntry(path, name);
      if (!found.empty()) name = std::move(found);
      else matching = false;
    }
    path += "/" + name;
    const bool last = i + 1 == resolved.size();
    // Only missing folders are made, each right after its parent, and never the last component,
    // which is the file itself.
    if (creating && !last && !matching) ::mkdir(path.c_str(), 0777);
  }
  return path;
}

// A relative name: components are matched in the current directory, "." and
// ".." are kept as the user wrote them, and nothing is created.
std::string ResolveRelative(std::string_view path) {
  // Components are joined with '/' but without a leading one, so the result stays relative to the
  // current directory.
  std::string result;
  bool matching = true;
  for (std::string_view part : Components(path)) {
    std::string name(part);
    // "." and ".." are kept verbatim and never matched, but matching carries on past them.
    if (matching && part != "." && part != "..") {
      std::string found = MatchEntry(result, part);
      if (!found.empty()) name = std::move(found);
      else matching = false;
    }
    if (!result.empty()) result += '/';
    result += name;
  }
  // A trailing separator survives, so "sub\\" becomes "sub/".
  if (!path.empty() && IsSeparator(path.back()) && !result.empty()) result += '/';
  return result;
}

}  // namespace

char PathDrive(std::string_view path) {
  // The letter comes back lower case: "D:x" gives 'd'.
  if (HasDriveLetter(path)) return LowerAscii(path[0]);
  // A leading backslash means the root of C:. A leading '/' gives 0, since HostPath takes it as a
  // host path.
  if (!path.empty() && path[0] == '\\') return 'c';
  return 0;
}

std::string DriveFolder(char drive) {
  const char letter = LowerAscii(drive);
  if (letter < 'a' || letter > 'z') return {};
  const std::string variable = std::string("DAXEL_DRIVE_") + char(std::toupper(static_cast<unsigned char>(letter)));
  // A variable that is set but empty is ignored. A non-empty one wins over any default, and its
  // folder is not checked for existence.
  if (const char* over = std::getenv(variable.c_str()); over && *over) return TrimTrailingSlashes(over);
  {
    DriveDefaults& defaults = Defaults();
    std::lock_guard guard(defaults.lock);
    // The string is copied into the return value before the guard unlocks.
    const std::string& folder = defaults.folders[std::size_t(letter - 'a')];
    if (!folder.empty()) return folder;
  }
  // With neither an override nor a default, drive c maps to, for example,
  // "$HOME/.local/share/daxel/drives/c".
  return DataHome() + "/daxel/drives/" + letter;
}

bool MakeDriveFolder(char drive) {
  const std::string folder = DriveFolder(drive);
  return !folder.empty() && MakeFolders(folder);
}

void SetDefaultDriveFolder(char drive, std::string_view host_folder) {
  const char letter = LowerAscii(drive);
  if (letter < 'a' || letter > 'z') return;
  DriveDefaults& defaults = Defaults();
  std::lock_guard guard(defaults.lock);
  // An empty host_folder leaves the entry empty, which DriveFolder reads as no default.
  defaults.folders[std::size_t(letter - 'a')] = TrimTrailingSlashes(std::string(host_folder));
}

std::string HostPath(std::string_view path, bool creating) {
  // A host path keeps its case and components exactly; nothing is matched or created, even when
  // creating is set.
  if (!path.empty() && path[0] == '/') {
    std::string host(path);
    for (char& c : host)
      if (c == '\\') c = '/';
    return host;
  }
  const char drive = PathDrive(path);
  if (drive == 0) return ResolveRelative(path);
  // For "\\a" the whole text is the rest; for "c:a" the two-character prefix is dropped. Both
  // start at the drive root.
  const std::string_view rest = HasDriveLetter(path) ? path.substr(2) : path;
  return ResolveOnDrive(DriveFolder(drive), rest, creating);
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
  // Only the first mode character decides: "r+" makes no folders, while "w" and "a" do.
  const bool creating = mode[0] == 'w' || mode[0] == 'a';
  return std::fopen(HostPath(path, creating).c_str(), mode);
}

bool RemoveFile(std::string_view path) { return std::remove(HostPath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  // The destination counts as creating, so its missing drive folders are made before the rename;
  // the source is only resolved.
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

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (HasDriveLetter(path)) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  std::size_t file_start = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (IsSeparator(path[i])) file_start = i + 1;
  parts.dir = std::string(path.substr(0, file_start));
  std::string_view file = path.substr(file_start);
  // A trailing "." or ".." names a folder, so it joins dir and leaves name and ext empty.
  if (file == "." || file == "..") {
    parts.dir += file;
    return parts;
  }
  // The split is at the last dot: "x.tar.gz" gives name "x.tar" and ext ".gz"; ".cfg" gives an
  // empty name and ext ".cfg".
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.ext = std::string(file.substr(dot));
  }
  return parts;
}

std::string PlainName(std::string_view name) {
  if (HasDriveLetter(name)) name.remove_prefix(2);
  // Keeps what follows the last separator: "d:\\pics\\a.pcx" gives "a.pcx", and a name ending in a
  // separator leaves nothing.
  for (std::size_t i = name.size(); i > 0; --i) {
    if (IsSeparator(name[i - 1])) {
      name.remove_prefix(i);
      break;
    }
  }
  if (name == "." || name == "..") return {};
  return std::string(name);
}

}  // namespace platform
