/*
 * Recognises include directives and reads a scene file together with the files it includes, depth
 * first, reporting each event to a listener. ReadSceneFiles keeps a chain of open files whose last
 * entry is the one being read. A directive pushes the named file onto the chain and end of file
 * pops it, so reading resumes in the including file after the directive. Files are compared by
 * device and inode to catch cycles, and two limits cap the depth and the total files opened.
 */
#include "editor/dialogs/pov_includes.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "winapi/dos_paths.h"

namespace editor::dialogs {

const char* Describe(Unreadable why) {
  switch (why) {
    case Unreadable::NotAFile: return "not a readable file";
    case Unreadable::AlreadyOpen: return "includes itself";
    case Unreadable::TooDeep: return "nested too deeply";
    case Unreadable::TooMany: return "too many files";
  }
  return "";
}

std::optional<std::string> IncludeName(std::string_view line) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t i = 0;
  while (i < line.size() && blank(line[i])) ++i;
  constexpr std::string_view kDirective = "#include";
  // The word must follow the blanks directly: "# include" is not a directive.
  if (line.substr(i, kDirective.size()) != kDirective) return std::nullopt;
  i += kDirective.size();
  // "#includes" or "#include_x" is another word.
  if (i < line.size() && !blank(line[i]) && line[i] != '"' && line[i] != '<') return std::nullopt;
  while (i < line.size() && blank(line[i])) ++i;
  if (i >= line.size()) return std::nullopt;
  std::size_t end;
  // A quoted or bracketed name runs to its closing mark. Without one it takes the rest of the
  // line, so `#include "colors.inc` gives colors.inc.
  if (line[i] == '"' || line[i] == '<') {
    const char close = line[i] == '"' ? '"' : '>';
    ++i;
    end = line.find(close, i);
    if (end == std::string_view::npos) end = line.size();
  } else {
    // A bare name runs to the first blank: `#include colors.inc // x` gives colors.inc.
    end = i;
    while (end < line.size() && !blank(line[end])) ++end;
  }
  // A trailing CR of a CR-LF line that has no closing quote.
  std::string_view name = line.substr(i, end - i);
  while (!name.empty() && name.back() == '\r') name.remove_suffix(1);
  // `#include ""` yields no name, so the line is counted as an ordinary line.
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

namespace {

struct OpenFile {
  std::FILE* file;
  dev_t device;
  ino_t inode;
};

// The file a name stands for, opened for reading when it is an ordinary
// file (a device or a pipe could block the reading or never end).
std::FILE* OpenOrdinary(const std::string& name, struct stat& st) {
  // c_str would end the name at the NUL and so open a file with a different name.
  if (name.find('\0') != std::string::npos) return nullptr;
  const std::string host = platform::HostPath(name);
  // Checking before opening means fopen is never called on a device or a pipe.
  if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  std::FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return nullptr;
  // The opened file itself is checked again, since the name may refer to another file by then.
  // This also fills st with the identity of the file actually opened.
  if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

}  // namespace

void ReadSceneFiles(const std::string& path, TIncludeListener& listener, const TIncludeLimits& limits) {
  std::vector<OpenFile> chain;
  int opened = 0;
  // Opens name onto the chain; false (and told) when it cannot be read.
  auto enter = [&](const std::string& name) {
    // opened counts every file ever pushed, not those open now. Both limits are tested before
    // opening, so a refused file is never opened.
    if (opened >= limits.files) {
      listener.FileUnreadable(name, Unreadable::TooMany);
      return;
    }
    if (int(chain.size()) >= limits.depth) {
      listener.FileUnreadable(name, Unreadable::TooDeep);
      return;
    }
    struct stat st{};
    std::FILE* f = OpenOrdinary(name, st);
    if (!f) {
      listener.FileUnreadable(name, Unreadable::NotAFile);
      return;
    }
    // Only files on the current chain are compared, so a file included twice in a row is read
    // twice and only a cycle is refused.
    for (const OpenFile& o : chain)
      if (o.device == st.st_dev && o.inode == st.st_ino) {
        std::fclose(f);
        listener.FileUnreadable(name, Unreadable::AlreadyOpen);
        return;
      }
    ++opened;
    chain.push_back({f, st.st_dev, st.st_ino});
    listener.FileOpened(name);
  };

  // If the main file is refused the chain stays empty, the loop never runs, and the listener hears
  // only FileUnreadable.
  enter(path);
  char* buffer = nullptr;
  std::size_t capacity = 0;
  while (!chain.empty()) {
    // getline grows and reuses the one buffer for every file; n is negative at end of file or on a
    // read error, and either one pops the file.
    const ssize_t n = ::getline(&buffer, &capacity, chain.back().file);
    if (n < 0) {
      std::fclose(chain.back().file);
      chain.pop_back();
      continue;
    }
    std::string_view line(buffer, std::size_t(n));
    // Only the LF is removed here; a CR is left for IncludeName, and ordinary lines are only
    // counted anyway.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (const std::optional<std::string> name = IncludeName(line)) {
      listener.IncludeFound(*name);
      // On success, the pushed file is now last on the chain, so the next getline reads from the
      // included file.
      enter(*name);
    } else {
      listener.LineRead();
    }
  }
  // getline allocates the buffer with malloc, so it is released with free.
  std::free(buffer);
}

}  // namespace editor::dialogs
