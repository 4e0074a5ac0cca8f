// The file dialog's behaviour apart from its screen: the folder and filter
// it shows, what a typed name or a double-click does, and the DOS form of
// the paths it gives back.  The dialog on the desktop and Execute live in
// qt/commdlg_file_qt.cpp.
#include "owl/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "winapi/dos_paths.h"
#include "winapi/files.h"
#include "winapi/text_case.h"

namespace fs = std::filesystem;

TFileDialog::TFileDialog(TWindowsObject* parent, int resourceId, LPSTR filePath, std::size_t filePathSize)
    : TWindowsObject(parent, resourceId == SD_FILESAVE ? "File Save As" : "File Open"),
      FilePath(filePath),
      FilePathSize(filePathSize),
      ResourceId(resourceId) {}

BOOL TFileDialog::Create() { return FALSE; }

LPSTR TFileDialog::GetClassName() { return const_cast<LPSTR>("#32770"); }

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }
bool HasDriveLetter(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// The text up to and with its last separator (or its drive), and the rest.
std::pair<std::string, std::string> SplitLast(std::string_view text) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsSeparator(text[i])) cut = i + 1;
  if (cut == 0 && HasDriveLetter(text)) cut = 2;
  return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

bool IsDirectory(const std::string& host) {
  std::error_code ec;
  return !host.empty() && fs::is_directory(host, ec);
}

bool IsRegularFile(const std::string& host) {
  std::error_code ec;
  return !host.empty() && fs::is_regular_file(host, ec);
}

// What a default extension adds to a name: its part from the last "." on
// (".3d" of "*.3d" or ".3d"), nothing when that part holds a wildcard.
std::string ExtensionDotPart(const std::string& extension) {
  const std::size_t dot = extension.rfind('.');
  if (dot == std::string::npos) return {};
  const std::string part = extension.substr(dot);
  return HasWildcards(part) || part.size() < 2 ? std::string() : part;
}

// An absolute host folder without "." or ".." and without a trailing "/",
// links resolved.
std::string CanonicalFolder(const std::string& host) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(host, ec), ec);
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string CurrentFolder() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  return ec ? std::string("/") : CanonicalFolder(cwd.string());
}

bool IsDriveRoot(const std::string& folder) {
  for (char d = 'a'; d <= 'z'; ++d)
    if (CanonicalFolder(DriveFolder(d)) == folder) return true;
  return false;
}

// The name of a file in a host folder as the file list would offer it for a
// typed name: the name itself when such a file exists, else the one listed
// file whose name differs from it only in case; the name itself when there is
// none or more than one.
std::string ListedName(const std::string& hostFolder, const std::string& name) {
  if (IsRegularFile(hostFolder + "/" + name)) return name;
  std::string found;
  int matches = 0;
  std::error_code ec;
  for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::error_code kindError;
    if (entry.empty() || entry[0] == '.' || !SameNoCase(entry, name) || !it->is_regular_file(kindError)) continue;
    found = entry;
    ++matches;
  }
  return matches == 1 ? found : name;
}

using platform::LowerAscii;

bool LessNoCase(const std::string& a, const std::string& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
  if (ia == a.end() || ib == b.end()) return a.size() != b.size() ? a.size() < b.size() : a < b;
  return LowerAscii(*ia) < LowerAscii(*ib);
}

}  // namespace

std::string DosPathOf(std::string_view hostPath) {
  std::string path(hostPath);
  if (path.empty()) return path;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The folder is compared with links resolved; the last name is kept as it
  // is, so a link in a drive's folder keeps its own name.
  const fs::path p(path);
  std::string full;
  const std::string leaf = p.filename().string();
  if (path == "/" || leaf == "." || leaf == "..")
    full = CanonicalFolder(path);
  else
    full = CanonicalFolder(p.parent_path().empty() ? "." : p.parent_path().string()) + "/" + leaf;
  if (full.size() > 1 && full.compare(0, 2, "//") == 0) full.erase(0, 1);

  std::string best;
  std::size_t bestLength = 0;
  for (char d = 'a'; d <= 'z'; ++d) {
    const std::string root = CanonicalFolder(DriveFolder(d));
    if (root.size() <= 1 || root.size() <= bestLength) continue;
    std::string rest;
    if (full == root)
      rest = "";
    else if (full.size() > root.size() && full.compare(0, root.size(), root) == 0 && full[root.size()] == '/')
      rest = full.substr(root.size() + 1);
    else
      continue;
    // A host name holding "\" has no DOS form.
    if (rest.find('\\') != std::string::npos) continue;
    std::replace(rest.begin(), rest.end(), '/', '\\');
    best = std::string(1, d) + ":\\" + rest;
    bestLength = root.size();
  }
  return best.empty() ? full : best;
}

FileDialogState::FileDialogState(std::string_view pattern, std::string_view defaultExtension, std::size_t maxPath)
    : extension_(defaultExtension), maxPath_(maxPath) {
  auto [dir, last] = SplitLast(pattern);
  std::string folder = dir.empty() ? CurrentFolder() : HostPath(dir);
  if (!IsDirectory(folder)) {
    const char drive = dir.empty() ? 0 : PathDrive(dir);
    folder = drive && IsDirectory(DriveFolder(drive)) ? DriveFolder(drive) : CurrentFolder();
  }
  folder_ = CanonicalFolder(folder);
  if (last.empty()) {
    filter_ = "*.*";
    name_ = filter_;
  } else if (HasWildcards(last)) {
    filter_ = last;
    name_ = last;
  } else {
    const std::size_t dot = last.rfind('.');
    filter_ = dot == std::string::npos ? std::string("*.*") : "*" + last.substr(dot);
    name_ = last;
  }
}

std::string FileDialogState::FolderText() const { return DosPathOf(folder_); }

std::vector<std::string> FileDialogState::Files() const {
  std::vector<std::string> names = FindFiles(folder_ + "/" + filter_);
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

std::vector<std::string> FileDialogState::Folders() const {
  std::vector<std::string> subfolders;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code kindError;
    if (name.empty() || name[0] == '.' || !it->is_directory(kindError)) continue;
    subfolders.push_back(name);
  }
  std::sort(subfolders.begin(), subfolders.end(), LessNoCase);

  std::vector<std::string> entries;
  if (folder_ != "/" && !IsDriveRoot(folder_)) entries.push_back("[..]");
  for (const std::string& name : subfolders) entries.push_back("[" + name + "]");
  for (char d = 'a'; d <= 'z'; ++d)
    if (IsDirectory(DriveFolder(d))) entries.push_back(std::string("[-") + d + "-]");
  return entries;
}

FileDialogState::Outcome FileDialogState::MoveTo(std::string folder, std::string filter) {
  if (!IsDirectory(folder)) return Refuse("The folder does not exist.");
  folder_ = CanonicalFolder(folder);
  filter_ = std::move(filter);
  name_ = filter_;
  problem_.clear();
  return Outcome::Moved;
}

FileDialogState::Outcome FileDialogState::Refuse(std::string why) {
  problem_ = std::move(why);
  return Outcome::Refused;
}

FileDialogState::Outcome FileDialogState::Submit(std::string_view typed) {
  // Step 1: the text as one path, relative names taken in the folder shown
  // (in its DOS form there, so that its names match without regard to case).
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return Refuse("");
  const std::size_t lastChar = typed.find_last_not_of(" \t");
  const std::string text(typed.substr(first, lastChar - first + 1));
  std::string path = text;
  if (text[0] != '/' && text[0] != '\\' && !HasDriveLetter(text)) {
    const std::string base = DosPathOf(folder_);
    path = base + (HasDriveLetter(base) ? (base.back() == '\\' ? "" : "\\") : (base == "/" ? "" : "/")) + text;
  }

  // Step 2: a folder opens.
  auto [dir, name] = SplitLast(path);
  if (name.empty() || name == "." || name == "..") return MoveTo(HostPath(path), filter_);
  if (!HasWildcards(name) && IsDirectory(HostPath(path))) return MoveTo(HostPath(path), filter_);

  // Step 3: only a name with wildcards is a filter.  A name that exists is
  // taken as typed; one without an extension gets the default extension's
  // "." part (".3d" of "*.3d").  A drive's paths match their files without
  // regard to case; so does a name in a host folder, as the file list does,
  // where the one file that differs from it only in case has its own name.
  const std::string hostDir = HostPath(dir);
  if (!IsDirectory(hostDir)) return Refuse("The folder " + dir + " does not exist.");
  if (HasWildcards(name)) return MoveTo(hostDir, name);
  const bool onDrive = PathDrive(dir) != 0;
  auto existing = [&](const std::string& n) { return onDrive ? n : ListedName(hostDir, n); };
  name = existing(name);
  if (name.find('.') == std::string::npos && !IsRegularFile(HostPath(dir + name)))
    name = existing(name + ExtensionDotPart(extension_));

  // Step 4: the file chosen, in the form the program keeps.
  const std::string chosen = DosPathOf(CanonicalFolder(hostDir) + "/" + name);
  if (chosen.size() + 1 > maxPath_)
    return Refuse("The path is too long: this program takes at most " + std::to_string(maxPath_ ? maxPath_ - 1 : 0) +
                  " characters.");
  chosen_ = chosen;
  name_ = name;
  problem_.clear();
  return Outcome::Chosen;
}

FileDialogState::Outcome FileDialogState::OpenFolderEntry(std::string_view entry) {
  if (entry.size() < 3 || entry.front() != '[' || entry.back() != ']') return Refuse("");
  const std::string inner(entry.substr(1, entry.size() - 2));
  if (inner == "..") {
    if (folder_ == "/" || IsDriveRoot(folder_)) return Refuse("");
    return MoveTo(fs::path(folder_).parent_path().string(), filter_);
  }
  if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-' && std::isalpha(static_cast<unsigned char>(inner[1])))
    return MoveTo(DriveFolder(inner[1]), filter_);
  return MoveTo(folder_ + (folder_ == "/" ? "" : "/") + inner, filter_);
}

}  // namespace platform
