// The built-in Program Manager's files: desktop entries, menu folders and
// the merged menu, in the desktop's own folders.
#include "winapi/program_manager_menu.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "winapi/program_manager.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A whole line that marks a .menu file as written here; Lines trims it before the comparison.
constexpr const char* kMenuMark = "<!-- Written by the Program Manager of the Daxel suite -->";

std::string Home() {
  // HOME is used only when it holds an absolute path; otherwise the password database, and "/tmp"
  // when that gives nothing.
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "/tmp";
}

// An XDG folder: the variable when it holds an absolute path, else the
// default under the home folder.
std::string XdgFolder(const char* variable, const char* underHome) {
  // A relative value is ignored, as for an unset variable.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  return Home() + underHome;
}

// Each Latin-1 byte is its own code point: bytes below 0x80 stay, and the others take two bytes,
// so 0xE9 becomes 0xC3 0xA9.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t more = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    // Lead bytes 0x80 to 0xC1 and 0xF5 and above fail at once. The second byte is narrowed after
    // 0xE0 (from 0xA0, no overlong form), 0xED (up to 0x9F, no surrogate), 0xF0 (from 0x90) and
    // 0xF4 (up to 0x8F, nothing past U+10FFFF).
    if (c >= 0xC2 && c <= 0xDF) more = 1;
    else if (c >= 0xE0 && c <= 0xEF) more = 2, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4) more = 3, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
    else return false;
    // Too few bytes left for the sequence.
    if (text.size() - i <= more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const unsigned char next = text[i + k];
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}

bool HasControl(const std::string& text) {
  // Tab is allowed; every other byte below 0x20, line breaks included, counts.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// A value of the string kind in a desktop entry.
std::string StringValue(const std::string& text) {
  // Backslash and tab are escaped; a leading space becomes "\s" so that it is not trimmed, and
  // later spaces stay as they are.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case ' ':
        out += out.empty() ? "\\s" : " ";
        break;
      default: out += c;
    }
  }
  return out;
}

// Quotes are left alone because the text goes into element content only.
std::string XmlText(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// A missing or unreadable file gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Lines are trimmed of blanks and carriage returns at both ends, so marks still match in indented
// or CRLF files.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::size_t last = line.find_last_not_of(" \t\r");
    lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
  }
  return lines;
}

// A file may be written when there is none or it carries the mark.
bool MayReplace(const std::string& path, const std::string& mark) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link at the path is never replaced; a missing file
  // may be written, and any other error refuses.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return false;
  const std::vector<std::string> lines = Lines(ReadAll(path));
  return std::find(lines.begin(), lines.end(), mark) != lines.end();
}

// Writes folder/name whole beside the old file and renames it into place.
bool WriteOwnFile(const std::string& folder, const std::string& name, const std::string& content,
                  const std::string& mark) {
  std::error_code error;
  // The error is ignored; a missing folder makes mkstemp fail below.
  fs::create_directories(folder, error);
  const std::string path = folder + "/" + name;
  if (!MayReplace(path, mark)) return false;
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // swaps the file in one step; mkstemp fills in the X's.
  std::string temporary = folder + "/.~" + name + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  // mkstemp creates the file 0600; 0644 lets others read the entry.
  bool ok = ::fchmod(fd, 0644) == 0;
  for (std::size_t done = 0; ok && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    // An interrupted write is retried; a write of zero bytes ends the loop as a failure.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  // close runs even after a failed write, so the descriptor is always released.
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  // On any failure the temporary goes and the old file stays as it was.
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

std::string GroupPart(const std::string& group) {
  const std::string part = winapi::FileNamePart(group);
  // Group names without letters or digits all share the name part "group".
  return part.empty() ? "group" : part;
}

std::string DirectoryFileName(const std::string& group) { return "daxel-" + GroupPart(group) + ".directory"; }
std::string MenuFileName(const std::string& group) { return "daxel-" + GroupPart(group) + ".menu"; }

// The entries the group's menu lists now (none when it is not ours).
std::vector<std::string> ListedEntries(const std::string& menuPath) {
  std::vector<std::string> entries;
  const std::vector<std::string> lines = Lines(ReadAll(menuPath));
  // A menu without the mark lists nothing, so its entries are not carried over.
  if (std::find(lines.begin(), lines.end(), kMenuMark) == lines.end()) return entries;
  static const std::string open = "<Filename>", close = "</Filename>";
  for (const std::string& line : lines)
    if (line.size() > open.size() + close.size() && line.starts_with(open) && line.ends_with(close))
      entries.push_back(line.substr(open.size(), line.size() - open.size() - close.size()));
  return entries;
}

bool WriteGroupFiles(const std::string& group, const std::vector<std::string>& entries) {
  const ProgramManagerFolders folders = CurrentProgramManagerFolders();
  const std::string name = Latin1ToUtf8(group);
  const std::string directory = "[Desktop Entry]\nType=Directory\nName=" + StringValue(name) + "\n" +
                                kProgramManagerMark + "\n";
  std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n";
  menu += std::string(kMenuMark) + "\n";
  // The group's folder is nested inside the Applications menu.
  menu += "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + XmlText(name) + "</Name>\n";
  menu += "    <Directory>" + DirectoryFileName(group) + "</Directory>\n    <Include>\n";
  for (const std::string& entry : entries) menu += "      <Filename>" + XmlText(entry) + "</Filename>\n";
  menu += "    </Include>\n  </Menu>\n</Menu>\n";
  // Neither file is written when the other may not be.
  if (!MayReplace(folders.directories + "/" + DirectoryFileName(group), kProgramManagerMark) ||
      !MayReplace(folders.menus + "/" + MenuFileName(group), kMenuMark))
    return false;
  // The directory file is written first; if the menu then fails, the new directory file stays.
  return WriteOwnFile(folders.directories, DirectoryFileName(group), directory, kProgramManagerMark) &&
         WriteOwnFile(folders.menus, MenuFileName(group), menu, kMenuMark);
}

}  // namespace

ProgramManagerFolders CurrentProgramManagerFolders() {
  const std::string data = XdgFolder("XDG_DATA_HOME", "/.local/share");
  const std::string config = XdgFolder("XDG_CONFIG_HOME", "/.config");
  // Read from the environment on every call, so changes take effect at once.
  return {data + "/applications", data + "/desktop-directories", config + "/menus/applications-merged"};
}

namespace winapi {

std::string FileNamePart(const std::string& text) {
  std::string part;
  for (unsigned char c : text) {
    // Non-ASCII bytes act like other separators: a run of them becomes one "-", and none is added
    // at the start.
    if (c < 0x80 && std::isalnum(c)) part += char(std::tolower(c));
    else if (!part.empty() && part.back() != '-') part += '-';
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part;
}

std::string ExecValue(const std::string& program, const std::vector<std::string>& arguments) {
  std::string exec;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  for (const std::string& word : words) {
    // One bad word makes the whole value empty, which WriteItem takes as failure.
    if (!IsUtf8(word) || HasControl(word)) return {};
    // The quoting of an argument, then the field codes' "%%".
    std::string quoted = "\"";
    for (char c : word) {
      // Inside double quotes these four characters must be escaped with a backslash.
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    quoted += '"';
    if (!exec.empty()) exec += ' ';
    exec += quoted;
  }
  // The escapes of a string value come last: every backslash doubled.
  std::string value;
  // For the word a"b this gives "a\"b" after quoting, and "a\\"b" in the file.
  for (char c : exec) value += c == '\\' ? std::string("\\\\") : c == '\t' ? std::string("\\t") : std::string(1, c);
  return value;
}

bool WriteGroup(const std::string& group) {
  const std::string menu = CurrentProgramManagerFolders().menus + "/" + MenuFileName(group);
  // The group's files are rewritten with the entries its menu already lists, so creating an
  // existing group keeps its items.
  return WriteGroupFiles(group, ListedEntries(menu));
}

bool WriteItem(const Item& item) {
  const std::string exec = ExecValue(item.program, item.arguments);
  if (exec.empty() || !IsUtf8(item.folder) || HasControl(item.folder)) return false;
  std::string titlePart = FileNamePart(item.title);
  // Titles without letters or digits share the name "item", so in one group each such title
  // replaces the last.
  if (titlePart.empty()) titlePart = "item";
  // The same group and title give the same file name, so a later AddItem replaces the earlier
  // entry.
  const std::string name = "daxel-" + GroupPart(item.group) + "-" + titlePart + ".desktop";
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + StringValue(Latin1ToUtf8(item.title)) +
                            "\nExec=" + exec + "\nPath=" + StringValue(item.folder) +
                            "\nCategories=Graphics;3DGraphics;\n" + kProgramManagerMark + "\n";
  const ProgramManagerFolders folders = CurrentProgramManagerFolders();
  // The .desktop file is written first; if the menu files then fail, the entry stays on disk.
  if (!WriteOwnFile(folders.applications, name, entry, kProgramManagerMark)) return false;
  std::vector<std::string> entries = ListedEntries(folders.menus + "/" + MenuFileName(item.group));
  // An entry already listed is not listed twice.
  if (std::find(entries.begin(), entries.end(), name) == entries.end()) entries.push_back(name);
  return WriteGroupFiles(item.group, entries);
}

}  // namespace winapi
}  // namespace platform
