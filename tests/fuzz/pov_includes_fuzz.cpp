// Fuzz target for the reading of a POV-Ray scene and its includes: any
// bytes, split into up to eight files that may include one another (and
// themselves, in cycles, in deep chains, by missing names, by "..", with
// NUL, CR-LF or no final line feed), must be read without a crash, within
// the limits of depth and of files, and every line must be either counted
// or be an include directive.
//
// The input is the files one after another, "\n%%\n" between them; they
// are named 0.inc to 7.inc and 0.inc is the scene.  A file whose first byte
// is 0x01 stands for the rest of it repeated to a megabyte, for lines that
// no corpus file should hold.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/dialogs/pov_includes.h"
#include "fuzz_support.h"

namespace {

using editor::dialogs::TIncludeLimits;
using editor::dialogs::Unreadable;

class Counting : public editor::dialogs::TIncludeListener {
 public:
  void FileOpened(const std::string&) override { ++opened; }
  void IncludeFound(const std::string&) override { ++includes; }
  void LineRead() override { ++lines; }
  void FileUnreadable(const std::string&, Unreadable why) override {
    if (why != Unreadable::NotAFile && why != Unreadable::AlreadyOpen && why != Unreadable::TooDeep &&
        why != Unreadable::TooMany)
      std::abort();
    ++unreadable;
  }
  long opened = 0, includes = 0, lines = 0, unreadable = 0;
};

std::vector<std::string> Pieces(std::string_view data) {
  std::vector<std::string> pieces;
  constexpr std::string_view kBetween = "\n%%\n";
  while (pieces.size() < 7) {
    const std::size_t at = data.find(kBetween);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(data.substr(0, at));
    data.remove_prefix(at + kBetween.size());
  }
  pieces.emplace_back(data);
  for (std::string& p : pieces)
    if (!p.empty() && p[0] == '\x01') {
      const std::string unit = p.size() > 1 ? p.substr(1) : std::string("x");
      p.clear();
      while (p.size() < (1u << 20)) p += unit;
    }
  return pieces;
}

// The lines of a file as the reading splits them: LF ends a line, a CR
// before it belongs to the line end.
long LinesIn(const std::string& text) {
  if (text.empty()) return 0;
  long n = 0;
  for (char c : text) n += c == '\n';
  return n + (text.back() != '\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceMessageBoxes();
  namespace fs = std::filesystem;
  // The files stand in a folder of their own inside the scratch folder, so
  // that ".." reaches only that.
  static const fs::path work = [] {
    const fs::path w = fs::path(fuzz::ScratchDir("daxel-includes-fuzz")) / "work";
    fs::create_directories(w);
    if (chdir(w.c_str()) != 0) std::abort();
    return w;
  }();
  for (const auto& e : fs::directory_iterator(work)) fs::remove_all(e.path());

  const std::vector<std::string> pieces = Pieces({reinterpret_cast<const char*>(data), size});
  long mostLines = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::ofstream(std::to_string(i) + ".inc", std::ios::binary) << pieces[i];
    mostLines = std::max(mostLines, LinesIn(pieces[i]));
  }

  const TIncludeLimits limits{8, 64};
  Counting c;
  editor::dialogs::ReadSceneFiles("0.inc", c, limits);
  if (c.opened < 1 || c.opened > limits.files) std::abort();
  // Each file opened gives at most its lines, directives included.
  if (c.lines + c.includes > c.opened * mostLines) std::abort();
  if (c.unreadable > c.includes) std::abort();

  // Every line is a directive or not, without a crash, at any length.
  for (const std::string& p : pieces) {
    std::size_t from = 0;
    while (from <= p.size()) {
      const std::size_t end = std::min(p.find('\n', from), p.size());
      (void)editor::dialogs::IncludeName(std::string_view(p).substr(from, end - from));
      from = end + 1;
    }
  }
  return 0;
}
