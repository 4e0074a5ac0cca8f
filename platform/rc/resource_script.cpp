// The resource-script reader: tokens, expressions, and one parser per
// resource type.
#include "rc/resource_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "winapi/text_case.h"

namespace platform::rc {

namespace {

using platform::SameNoCase;

// One entry of kSymbols. Unary consults these only after the script's own #defines fail to match
// the name.
struct Symbol {
  const char* name;
  long value;
};

// The names the scripts use, with the values the system gives them.
const Symbol kSymbols[] = {
    {"WS_OVERLAPPED", 0x00000000L}, {"WS_POPUP", 0x80000000L}, {"WS_CHILD", 0x40000000L},
    {"WS_MINIMIZE", 0x20000000L}, {"WS_VISIBLE", 0x10000000L}, {"WS_DISABLED", 0x08000000L},
    {"WS_CLIPSIBLINGS", 0x04000000L}, {"WS_CLIPCHILDREN", 0x02000000L}, {"WS_MAXIMIZE", 0x01000000L},
    {"WS_CAPTION", 0x00C00000L}, {"WS_BORDER", 0x00800000L}, {"WS_DLGFRAME", 0x00400000L},
    {"WS_VSCROLL", 0x00200000L}, {"WS_HSCROLL", 0x00100000L}, {"WS_SYSMENU", 0x00080000L},
    {"WS_THICKFRAME", 0x00040000L}, {"WS_GROUP", 0x00020000L}, {"WS_TABSTOP", 0x00010000L},
    {"WS_MINIMIZEBOX", 0x00020000L}, {"WS_MAXIMIZEBOX", 0x00010000L},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000L}, {"WS_POPUPWINDOW", 0x80880000L}, {"WS_CHILDWINDOW", 0x40000000L},
    {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
    {"DS_ABSALIGN", 0x01}, {"DS_SYSMODAL", 0x02}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100},
    {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4}, {"ES_UPPERCASE", 0x8},
    {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
    {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
    {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7},
    {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_OWNERDRAW", 0xB}, {"BS_LEFTTEXT", 0x20},
    {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4},
    {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8},
    {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_NOPREFIX", 0x80},
    {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
    {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
    {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
    {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
    {"LBS_STANDARD", 0x00A00003L},
    {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10},
    {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80},
    {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400},
    {"CBS_DISABLENOSCROLL", 0x800},
    {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1}, {"SBS_TOPALIGN", 0x2}, {"SBS_LEFTALIGN", 0x2},
    {"SBS_BOTTOMALIGN", 0x4}, {"SBS_RIGHTALIGN", 0x4}, {"SBS_SIZEBOX", 0x8},
    {"BSS_GROUP", 0x1}, {"BSS_HDIP", 0x2}, {"BSS_VDIP", 0x3}, {"BSS_HBUMP", 0x4}, {"BSS_VBUMP", 0x5},
    {"BSS_RGROUP", 0x6}, {"BSS_LEFT", 0x0}, {"BSS_CENTER", 0x100}, {"BSS_RIGHT", 0x200},
    {"BSS_CTLCOLOR", 0x2000}, {"BSS_NOPREFIX", 0x4000}, {"BSS_CAPTION", 0x8000}, {"IDHELP", 998},
    {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
    {"IDNO", 7}, {"IDC_STATIC", -1},
    {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10},
    {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_CAPITAL", 0x14},
    {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
    {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28},
    {"VK_SELECT", 0x29}, {"VK_PRINT", 0x2A}, {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C},
    {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F}, {"VK_NUMPAD0", 0x60},
    {"VK_NUMPAD1", 0x61}, {"VK_NUMPAD2", 0x62}, {"VK_NUMPAD3", 0x63}, {"VK_NUMPAD4", 0x64},
    {"VK_NUMPAD5", 0x65}, {"VK_NUMPAD6", 0x66}, {"VK_NUMPAD7", 0x67}, {"VK_NUMPAD8", 0x68},
    {"VK_NUMPAD9", 0x69}, {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C},
    {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_F1", 0x70}, {"VK_F2", 0x71},
    {"VK_F3", 0x72}, {"VK_F4", 0x73}, {"VK_F5", 0x74}, {"VK_F6", 0x75}, {"VK_F7", 0x76}, {"VK_F8", 0x77},
    {"VK_F9", 0x78}, {"VK_F10", 0x79}, {"VK_F11", 0x7A}, {"VK_F12", 0x7B}, {"VK_NUMLOCK", 0x90},
    {"VK_SCROLL", 0x91},
};

// End marks the last entry of every token list Run returns. The parser can therefore look at the
// current token without a bounds check.
enum class Tok { End, Word, Number, String, Punct };

// A Number token also keeps its value in text, written in decimal, so Fail can quote it like any
// other token.
struct Token {
  Tok kind = Tok::End;
  std::string text;  // a word, a string's value, or the punctuation
  long number = 0;
  int line = 0;
};

// Thrown by both the lexer and the parser, with a message that starts with "line N".
// ParseResourceScript catches it and hands the message back as its error string.
struct Failure {
  std::string message;
};

// Splits the script into tokens; #define lines go into the symbol table,
// an #include reads a header's, other preprocessor lines are skipped.  A
// header (file names it) gives no tokens of its own: only its #define lines
// count, as the resource compiler reads a C header.
class Lexer {
 public:
  // The defines map is shared with headers and inner lexers, and later with the parser. include is
  // null for the inner lexer of a #define line. An empty file means tokens are kept; a non-empty
  // file means only defines are collected.
  Lexer(std::string_view text, std::map<std::string, long>& defines, const IncludeReader* include = nullptr,
        std::string file = {})
      : text_(text), defines_(defines), include_(include), file_(std::move(file)) {}

  // Walks the text once. lineStart makes '#' a directive only when it is the first non-space
  // character of a line. The End token carries the last line number, so an error at the end of the
  // script still names a line.
  std::vector<Token> Run() {
    std::vector<Token> out;
    bool lineStart = true;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        lineStart = true;
        continue;
      }
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
        continue;
      }
      if (c == '/' && Peek(1) == '/') {
        SkipLine();
        continue;
      }
      // Skips a block comment across lines, counting each newline so later messages keep the right
      // line number.
      if (c == '/' && Peek(1) == '*') {
        pos_ += 2;
        while (pos_ < text_.size() && !(text_[pos_] == '*' && Peek(1) == '/')) {
          if (text_[pos_] == '\n') ++line_;
          ++pos_;
        }
        pos_ += 2;
        continue;
      }
      // lineStart stays set here because Preprocessor stops on the newline, and Run then sets
      // lineStart again.
      if (c == '#' && lineStart) {
        Preprocessor();
        continue;
      }
      lineStart = false;
      Token t = Next();
      // An included header's tokens are dropped; only the #defines it adds to the shared map
      // count.
      if (file_.empty()) out.push_back(std::move(t));
    }
    Token end;
    end.line = line_;
    out.push_back(end);
    return out;
  }

 private:
  // Returns '\0' past the end, so a lookahead at the end of the text compares false instead of
  // reading out of range.
  char Peek(std::size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  void SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  }

  void Preprocessor() {
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view lineText = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (lineText.substr(0, 8) == "#include") return Include(lineText.substr(8));
    if (lineText.substr(0, 7) != "#define") return;
    std::size_t i = 7;
    while (i < lineText.size() && std::isspace(static_cast<unsigned char>(lineText[i]))) ++i;
    std::size_t nameStart = i;
    while (i < lineText.size() && (std::isalnum(static_cast<unsigned char>(lineText[i])) || lineText[i] == '_'))
      ++i;
    const std::string name(lineText.substr(nameStart, i - nameStart));
    Lexer inner(lineText.substr(i), defines_);
    inner.line_ = line_;
    std::vector<Token> tokens = inner.Run();
    std::size_t at = 0;
    long value = 0, removed = 0;
    // A define with no name, no value (such as an include guard) or a value that is not an
    // expression is dropped silently. Only the leading expression counts; any tokens after it are
    // ignored.
    if (name.empty() || tokens.size() <= 1 || !Evaluate(tokens, at, defines_, value, removed)) return;
    // A name the script and a header both define must mean one number, or
    // the menu and the code could part without a word.
    const auto [it, fresh] = defines_.emplace(name, value & ~removed);
    // Defining the same name again with the same value is accepted. Only a different value stops
    // the parse.
    if (!fresh && it->second != (value & ~removed))
      throw Failure{Where() + name + " is defined again, as " + std::to_string(value & ~removed) + " instead of " +
                    std::to_string(it->second)};
  }

  // #include "path" (or <path>): the header's defines, by the path written.
  // A <header> there is none of is the system's (windows.h), whose names
  // the reader knows already.
  void Include(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    // close becomes '"' or '>' to match the opener. Any other opener leaves it '\0', so end stays
    // npos and the next line throws.
    const char close = i < rest.size() && rest[i] == '"' ? '"' : i < rest.size() && rest[i] == '<' ? '>' : '\0';
    const std::size_t end = close ? rest.find(close, i + 1) : std::string_view::npos;
    if (end == std::string_view::npos) throw Failure{Where() + "expected a quoted file name after #include"};
    const std::string path(rest.substr(i + 1, end - i - 1));
    // Includes go only one level deep: a header's own #include is refused.
    if (!file_.empty()) throw Failure{Where() + "a header the script includes includes no other file"};
    std::string text;
    // The reader gets the path exactly as written. A missing or empty reader counts as a failed
    // read.
    if (!include_ || !*include_ || !(*include_)(path, text)) {
      // An unreadable <header> is taken to be the system's and skipped; an unreadable quoted
      // header stops the parse.
      if (close == '>') return;
      throw Failure{Where() + "cannot include \"" + path + "\""};
    }
    // Passing a non-empty path makes this lexer discard its tokens and refuse nested includes,
    // while its defines land in the shared map.
    Lexer(text, defines_, include_, path).Run();
  }

  // "line 3: ", or "line 3 of the/header.h: " in a header.
  std::string Where() const {
    return "line " + std::to_string(line_) + (file_.empty() ? "" : " of " + file_) + ": ";
  }

  Token Next() {
    Token t;
    t.line = line_;
    const char c = text_[pos_];
    if (c == '"') {
      t.kind = Tok::String;
      ++pos_;
      while (pos_ < text_.size()) {
        char d = text_[pos_++];
        if (d == '"') {
          if (Peek(0) == '"') {
            t.text += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (d == '\\' && pos_ < text_.size()) {
          const char e = text_[pos_++];
          switch (e) {
            case 't': t.text += '\t'; break;
            case 'n': t.text += '\n'; break;
            case 'r': t.text += '\r'; break;
            case 'a': t.text += '\a'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            default: t.text += '\\'; t.text += e; break;
          }
          continue;
        }
        if (d == '\n') ++line_;
        t.text += d;
      }
      return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Tok::Number;
      char* end = nullptr;
      // Base 0 accepts 0x hex and leading-zero octal: "0x10L" gives 16, and the L suffix is
      // skipped below. Forcing len to at least 1 guarantees the lexer always advances.
      t.number = long(std::strtoul(text_.data() + pos_, &end, 0));
      std::size_t len = std::size_t(end - (text_.data() + pos_));
      if (len == 0) len = 1;
      pos_ += len;
      while (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U' ||
                                     text_[pos_] == 'u'))
        ++pos_;
      // A name like 1bitmap.bmp is a file name, not a number.
      if (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
        // For "1bitmap.bmp", strtoul reads 1 and the next character is 'b', so pos_ steps back to
        // the '1' and Word reads the whole name.
        pos_ -= len;
        return Word(t);
      }
      t.text = std::to_string(t.number);
      return t;
    }
    // Words may start with '.' or '\\', so relative paths such as ..\art\logo.bmp lex as one
    // token.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\') return Word(t);
    // Every other character is a one-character punctuation token: commas, parentheses, braces and
    // the operators.
    t.kind = Tok::Punct;
    t.text = std::string(1, c);
    ++pos_;
    return t;
  }

  // Keeps going over letters, digits, '_', '.', '\\', '/' and ':', so unquoted paths like
  // art/logo.bmp stay one token.
  Token Word(Token t) {
    t.kind = Tok::Word;
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (std::isalnum(static_cast<unsigned char>(d)) || d == '_' || d == '.' || d == '\\' || d == '/' || d == ':')
        t.text += d, ++pos_;
      else
        break;
    }
    return t;
  }

 public:
  // expr := unary { (| + - &) unary }; unary := NOT unary | ~ unary | - unary
  // | number | name | ( expr ).  NOT inside an or-chain removes bits.
  static bool Evaluate(const std::vector<Token>& t, std::size_t& at, const std::map<std::string, long>& defines,
                       long& value, long& removed) {
    // Operators apply strictly left to right with no precedence: "1 + 2 & 3" is (1+2)&3, which is
    // 3. Starting with op '|' and value 0 makes the first term the value itself. Removed bits
    // collect across all terms whatever the operator. For example, "WS_CHILD | NOT WS_VISIBLE"
    // gives value 0x40000000 and removed 0x10000000.
    value = 0;
    removed = 0;
    char op = '|';
    for (;;) {
      long v = 0, r = 0;
      if (!Unary(t, at, defines, v, r)) return false;
      switch (op) {
        case '|': value |= v; break;
        case '+': value += v; break;
        case '-': value -= v; break;
        case '&': value &= v; break;
      }
      removed |= r;
      // Reading t[at] is in bounds because the list ends with End, and Unary never steps over End.
      if (t[at].kind == Tok::Punct && (t[at].text == "|" || t[at].text == "+" || t[at].text == "-" ||
                                       t[at].text == "&")) {
        op = t[at].text[0];
        ++at;
        continue;
      }
      // The expression ends at the first token that is not one of the four operators; the caller
      // checks what follows it.
      return true;
    }
  }

  static bool Unary(const std::vector<Token>& t, std::size_t& at, const std::map<std::string, long>& defines,
                    long& value, long& removed) {
    const Token& k = t[at];
    // NOT adds nothing to the value and turns its operand's value into removed bits. Any removed
    // bits of the operand itself are dropped.
    if (k.kind == Tok::Word && SameNoCase(k.text, "NOT")) {
      ++at;
      long v, r;
      if (!Unary(t, at, defines, v, r)) return false;
      value = 0;
      removed = v;
      return true;
    }
    // ~ and unary minus work on the value only and clear removed.
    if (k.kind == Tok::Punct && (k.text == "~" || k.text == "-")) {
      ++at;
      long v, r;
      if (!Unary(t, at, defines, v, r)) return false;
      value = k.text == "~" ? ~v : -v;
      removed = 0;
      return true;
    }
    // A parenthesised expression passes its removed bits up, and it needs its closing ')'.
    if (k.kind == Tok::Punct && k.text == "(") {
      ++at;
      if (!Evaluate(t, at, defines, value, removed)) return false;
      if (!(t[at].kind == Tok::Punct && t[at].text == ")")) return false;
      ++at;
      return true;
    }
    removed = 0;
    if (k.kind == Tok::Number) {
      value = k.number;
      ++at;
      return true;
    }
    // The script's and headers' #defines come first, matched with case. The built-in kSymbols
    // follow, matched without case.
    if (k.kind == Tok::Word) {
      if (auto it = defines.find(k.text); it != defines.end()) {
        value = it->second;
        ++at;
        return true;
      }
      if (SymbolValue(k.text, value)) {
        ++at;
        return true;
      }
    }
    // A string, other punctuation, End or an unknown name fails without advancing at.
    return false;
  }

 private:
  std::string_view text_;
  // The map is owned by ParseResourceScript and shared with every lexer of one parse and with the
  // parser.
  std::map<std::string, long>& defines_;
  const IncludeReader* include_;
  std::string file_;  // the header being read; empty for the script
  std::size_t pos_ = 0;
  int line_ = 1;
};

// END and } are interchangeable, as are BEGIN and {. The keywords match without regard to case.
bool IsEnd(const Token& t) { return (t.kind == Tok::Word && SameNoCase(t.text, "END")) || (t.kind == Tok::Punct && t.text == "}"); }
bool IsBegin(const Token& t) {
  return (t.kind == Tok::Word && SameNoCase(t.text, "BEGIN")) || (t.kind == Tok::Punct && t.text == "{");
}

// Memory options from older scripts; they are accepted and ignored wherever SkipLoadOptions runs.
bool IsLoadOption(const Token& t) {
  static const char* options[] = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE"};
  if (t.kind != Tok::Word) return false;
  for (const char* o : options)
    if (SameNoCase(t.text, o)) return true;
  return false;
}

// Consumes the token list through at_. Every Fail and Claim throws Failure, so the first problem
// ends the parse. Top-level statements are STRINGTABLE blocks or "name TYPE ..." resources.
class Parser {
 public:
  Parser(std::vector<Token> tokens, std::map<std::string, long>& defines)
      : t_(std::move(tokens)), defines_(defines) {}

  void Run(ResourceScript& script) {
    while (Cur().kind != Tok::End) {
      if (Word("STRINGTABLE")) {
        ++at_;
        SkipLoadOptions();
        StringTable(script);
        continue;
      }
      const int nameLine = Cur().line;
      ResourceName name = Name();
      if (Cur().kind != Tok::Word) Fail("a resource type after the name");
      const std::string type = Cur().text;
      // Any other type, such as RCDATA, stops the parse.
      const bool known = SameNoCase(type, "DIALOG") || SameNoCase(type, "MENU") ||
                         SameNoCase(type, "ACCELERATORS") || SameNoCase(type, "BITMAP") ||
                         SameNoCase(type, "ICON") || SameNoCase(type, "CURSOR");
      if (!known) Fail("a known resource type");
      Claim(type, name, nameLine);
      ++at_;
      // The last else covers CURSOR, the only known type left.
      if (SameNoCase(type, "DIALOG")) Dialog(script, name);
      else if (SameNoCase(type, "MENU")) Menu(script, name);
      else if (SameNoCase(type, "ACCELERATORS")) Accelerators(script, name);
      else if (SameNoCase(type, "BITMAP")) Art(script, name, ArtKind::Bitmap);
      else if (SameNoCase(type, "ICON")) Art(script, name, ArtKind::Icon);
      else Art(script, name, ArtKind::Cursor);
    }
  }

 private:
  // A resource is found by its type and name, so two of one type under one
  // name would leave the second unreachable (or, found by number, put one
  // program's picture where another's is asked for): refused.
  void Claim(const std::string& type, const ResourceName& name, int line) {
    // The key is the upper-cased type plus the name. A text name gets a leading quote, so numeric
    // 5 ("DIALOG 5") and text "5" ("DIALOG \"5") stay apart, while "About" and "ABOUT" collide.
    std::string key;
    for (char c : type) key += char(std::toupper(static_cast<unsigned char>(c)));
    key += ' ';
    if (name.isNumber) {
      key += std::to_string(name.number);
    } else {
      key += '"';
      for (char c : name.text) key += char(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto [it, fresh] = claimed_.emplace(key, line);
    if (!fresh) {
      const std::string shown = name.isNumber ? std::to_string(name.number) : name.text;
      // The type shown comes from the key, so it is upper-cased; the name is shown as written.
      throw Failure{"line " + std::to_string(line) + ": " + key.substr(0, key.find(' ')) + " " + shown +
                    " is defined twice (first on line " + std::to_string(it->second) + ")"};
    }
  }

  const Token& Cur() const { return t_[at_]; }
  bool Word(const char* w) const { return Cur().kind == Tok::Word && SameNoCase(Cur().text, w); }
  bool Punct(const char* p) const { return Cur().kind == Tok::Punct && Cur().text == p; }

  [[noreturn]] void Fail(const std::string& expected) const {
    const std::string seen = Cur().kind == Tok::End ? "the end of the script" : "\"" + Cur().text + "\"";
    throw Failure{"line " + std::to_string(Cur().line) + ": expected " + expected + ", found " + seen};
  }

  void Comma() {
    if (!Punct(",")) Fail("a comma");
    ++at_;
  }
  // Reports whether a comma was there, so callers can read trailing optional fields one after
  // another.
  bool OptionalComma() {
    if (!Punct(",")) return false;
    ++at_;
    return true;
  }

  void SkipLoadOptions() {
    while (IsLoadOption(Cur())) ++at_;
  }

  void Begin() {
    if (!IsBegin(Cur())) Fail("BEGIN");
    ++at_;
  }

  // NOT bits are taken out of the number itself: "0xFF | NOT 0x0F" gives 0xF0.
  long Number() {
    long value, removed;
    if (!Lexer::Evaluate(t_, at_, defines_, value, removed)) Fail("a number");
    return value & ~removed;
  }

  // A style: the defaults, the bits the expression sets, less those it
  // names with NOT.
  DWORD Style(DWORD defaults) {
    long value, removed;
    if (!Lexer::Evaluate(t_, at_, defines_, value, removed)) Fail("a style");
    return (defaults | DWORD(value)) & ~DWORD(removed);
  }

  std::string String() {
    if (Cur().kind != Tok::String) Fail("a quoted text");
    return t_[at_++].text;
  }

  // A number gives a numeric name. A bare word or a quoted text gives a text name, kept without
  // its quotes.
  ResourceName Name() {
    ResourceName n;
    if (Cur().kind == Tok::Number) {
      n.isNumber = true;
      n.number = unsigned(Cur().number);
    } else if (Cur().kind == Tok::Word || Cur().kind == Tok::String) {
      n.text = Cur().text;
    } else {
      Fail("a resource name");
    }
    ++at_;
    return n;
  }

  // Each entry is id, optional comma, quoted text. The ids are claimed under STRING, so one id
  // used twice, even in separate tables, stops the parse. A missing END runs into End and fails at
  // Number.
  void StringTable(ResourceScript& script) {
    Begin();
    while (!IsEnd(Cur())) {
      StringResource s;
      const int line = Cur().line;
      s.id = UINT(Number());
      Claim("STRING", ResourceName{true, s.id, {}}, line);
      OptionalComma();
      s.text = String();
      script.strings.push_back(s);
    }
    ++at_;
  }

  // Only the file name is recorded; ArtFile finds the embedded file when it is asked for.
  void Art(ResourceScript& script, const ResourceName& name, ArtKind kind) {
    SkipLoadOptions();
    ArtResource a;
    a.name = name;
    a.kind = kind;
    if (Cur().kind != Tok::String && Cur().kind != Tok::Word) Fail("a file name");
    a.file = t_[at_++].text;
    script.art.push_back(a);
  }

  // Position and size come first, then options in any order until BEGIN, then controls until END.
  void Dialog(ResourceScript& script, const ResourceName& name) {
    DialogTemplate d;
    d.name = name;
    SkipLoadOptions();
    d.x = int(Number());
    Comma();
    d.y = int(Number());
    Comma();
    d.cx = int(Number());
    Comma();
    d.cy = int(Number());
    bool styled = false;
    // STYLE replaces this default entirely, including a caption bit added by an earlier CAPTION.
    // CAPTION adds WS_CAPTION only while no STYLE has been seen.
    DWORD style = WS_POPUP_ | WS_BORDER_ | WS_SYSMENU_;
    while (!IsBegin(Cur())) {
      if (Word("STYLE")) {
        ++at_;
        style = Style(0);
        styled = true;
      } else if (Word("EXSTYLE")) {
        ++at_;
        d.exStyle = Style(0);
      } else if (Word("CAPTION")) {
        ++at_;
        d.caption = String();
        if (!styled) style |= WS_CAPTION_;
      } else if (Word("CLASS")) {
        ++at_;
        if (Cur().kind != Tok::String && Cur().kind != Tok::Word) Fail("a class name");
        d.className = t_[at_++].text;
      } else if (Word("FONT")) {
        ++at_;
        d.hasFont = true;
        d.fontSize = int(Number());
        Comma();
        d.fontFace = String();
      } else if (Word("MENU")) {
        ++at_;
        d.menu = Name().text;
      } else if (Word("LANGUAGE") || Word("VERSION") || Word("CHARACTERISTICS")) {
        ++at_;
        Number();
        if (OptionalComma()) Number();
      } else {
        Fail("a dialog option or BEGIN");
      }
    }
    // 0x40 is DS_SETFONT in kSymbols; it is set whenever FONT appears, whether or not STYLE names
    // it.
    d.style = style | (d.hasFont ? 0x40u : 0u);
    Begin();
    while (!IsEnd(Cur())) d.controls.push_back(Control());
    ++at_;
    script.dialogs.push_back(d);
  }

  // One control statement.
  DialogControl Control() {
    // WS_CHILD | WS_VISIBLE in kSymbols' values; every control starts from it.
    static constexpr DWORD kChildVisible = 0x50000000;
    struct Form {
      const char* keyword;
      const char* className;
      DWORD style;
      bool hasText;
    };
    // The low bits are each control's own style value as listed in kSymbols. 0x00020000 and
    // 0x00010000 are WS_GROUP and WS_TABSTOP.
    static const Form forms[] = {
        {"LTEXT", "STATIC", 0x0 | 0x00020000, true},
        {"RTEXT", "STATIC", 0x2 | 0x00020000, true},
        {"CTEXT", "STATIC", 0x1 | 0x00020000, true},
        {"PUSHBUTTON", "BUTTON", 0x0 | 0x00010000, true},
        {"DEFPUSHBUTTON", "BUTTON", 0x1 | 0x00010000, true},
        {"CHECKBOX", "BUTTON", 0x2 | 0x00010000, true},
        {"AUTOCHECKBOX", "BUTTON", 0x3 | 0x00010000, true},
        {"RADIOBUTTON", "BUTTON", 0x4, true},
        {"AUTORADIOBUTTON", "BUTTON", 0x9, true},
        {"GROUPBOX", "BUTTON", 0x7, true},
        {"EDITTEXT", "EDIT", 0x0 | WS_BORDER_ | 0x00010000, false},
        {"LISTBOX", "LISTBOX", 0x1 | WS_BORDER_, false},
        {"COMBOBOX", "COMBOBOX", 0x1 | 0x00010000, false},
        {"SCROLLBAR", "SCROLLBAR", 0x0, false},
    };
    DialogControl c;
    // The generic form is text, id, class, style, x, y, cx, cy and an optional exstyle. The style
    // is ORed onto kChildVisible unless NOT removes bits from it.
    if (Word("CONTROL")) {
      ++at_;
      c.text = ControlText();
      Comma();
      c.id = int(Number());
      Comma();
      if (Cur().kind != Tok::String && Cur().kind != Tok::Word) Fail("a control class");
      c.className = t_[at_++].text;
      Comma();
      c.style = Style(kChildVisible);
      Comma();
      Place(c);
      if (OptionalComma()) c.exStyle = Style(0);
      return c;
    }
    // The form is text, id, x, y and optionally cx, cy, style, exstyle. The control is a STATIC
    // with SS_ICON (0x3), and the size stays at the DialogControl default when omitted.
    if (Word("ICON")) {
      ++at_;
      c.className = "STATIC";
      c.text = ControlText();
      Comma();
      c.id = int(Number());
      Comma();
      c.x = int(Number());
      Comma();
      c.y = int(Number());
      c.style = kChildVisible | 0x3;
      if (OptionalComma()) {
        c.cx = int(Number());
        Comma();
        c.cy = int(Number());
        if (OptionalComma()) c.style = Style(c.style);
        if (OptionalComma()) c.exStyle = Style(0);
      }
      return c;
    }
    // PUSHBUTTON "OK", IDOK, 10, 10, 40, 14 gives class BUTTON, id 1 and style 0x50000000 |
    // 0x00010000, which is 0x50010000. An optional style is ORed onto that, followed by an
    // optional exstyle.
    for (const Form& f : forms) {
      if (!Word(f.keyword)) continue;
      ++at_;
      c.className = f.className;
      if (f.hasText) {
        c.text = ControlText();
        Comma();
      }
      c.id = int(Number());
      Comma();
      Place(c);
      c.style = kChildVisible | f.style;
      if (OptionalComma()) c.style = Style(c.style);
      if (OptionalComma()) c.exStyle = Style(0);
      return c;
    }
    Fail("a control statement or END");
  }

  // A number is taken as text in decimal form, so ICON 101 gives the text "101".
  std::string ControlText() {
    if (Cur().kind == Tok::String || Cur().kind == Tok::Word) return t_[at_++].text;
    if (Cur().kind == Tok::Number) return std::to_string(t_[at_++].number);
    Fail("a control text");
  }

  void Place(DialogControl& c) {
    c.x = int(Number());
    Comma();
    c.y = int(Number());
    Comma();
    c.cx = int(Number());
    Comma();
    c.cy = int(Number());
  }

  void Menu(ResourceScript& script, const ResourceName& name) {
    MenuTemplate m;
    m.name = name;
    SkipLoadOptions();
    MenuItems(m.root);
    script.menus.push_back(m);
  }

  // Options may be separated by commas or spaces and come in any order. The loop stops at the
  // first token that is none of them, without consuming it.
  UINT MenuOptions() {
    UINT flags = 0;
    for (;;) {
      if (Punct(",")) {
        ++at_;
        continue;
      }
      if (Word("CHECKED")) flags |= kMenuChecked;
      else if (Word("GRAYED")) flags |= kMenuGrayed;
      else if (Word("INACTIVE")) flags |= kMenuDisabled;
      else if (Word("MENUBARBREAK")) flags |= kMenuBarBreak;
      else if (Word("MENUBREAK")) flags |= kMenuBreak;
      else if (Word("HELP")) flags |= kMenuHelp;
      else return flags;
      ++at_;
    }
  }

  // Recurses for POPUP blocks. Each item is pushed into its parent only after its own subtree is
  // complete.
  void MenuItems(MenuItemTemplate& parent) {
    Begin();
    while (!IsEnd(Cur())) {
      MenuItemTemplate item;
      if (Word("POPUP")) {
        ++at_;
        item.text = String();
        item.flags = kMenuPopup | MenuOptions();
        MenuItems(item);
      } else if (Word("MENUITEM")) {
        ++at_;
        if (Word("SEPARATOR")) {
          ++at_;
          item.flags = kMenuSeparator;
        } else {
          item.text = String();
          Comma();
          item.id = UINT(Number());
          item.flags = MenuOptions();
        }
      } else {
        Fail("POPUP, MENUITEM or END");
      }
      parent.items.push_back(item);
    }
    ++at_;
  }

  void Accelerators(ResourceScript& script, const ResourceName& name) {
    AcceleratorTable table;
    table.name = name;
    SkipLoadOptions();
    Begin();
    while (!IsEnd(Cur())) {
      AcceleratorEntry a;
      std::string character;
      long key = 0;
      if (Cur().kind == Tok::String) {
        character = String();
        // "^C" gives 'C' - '@', which is 3, the control character. A single character gives its
        // own code.
        if (character.size() == 2 && character[0] == '^') key = std::toupper(static_cast<unsigned char>(character[1])) - '@';
        else if (character.size() == 1) key = static_cast<unsigned char>(character[0]);
        else Fail("one character or ^ and a letter");
      } else {
        key = Number();
      }
      Comma();
      a.cmd = WORD(Number());
      BYTE flags = 0;
      for (;;) {
        if (Punct(",")) {
          ++at_;
          continue;
        }
        // Flags come in any order and the later one wins: ASCII clears a VIRTKEY set before it.
        if (Word("VIRTKEY")) flags |= kAccelVirtKey;
        else if (Word("ASCII")) flags &= BYTE(~kAccelVirtKey);
        else if (Word("NOINVERT")) flags |= kAccelNoInvert;
        else if (Word("SHIFT")) flags |= kAccelShift;
        else if (Word("CONTROL")) flags |= kAccelControl;
        else if (Word("ALT")) flags |= kAccelAlt;
        else break;
        ++at_;
      }
      // With VIRTKEY, a quoted character becomes its upper-case letter as a key code: "a" gives
      // 65. The "^x" form keeps its control code.
      if ((flags & kAccelVirtKey) && !character.empty() && character[0] != '^')
        key = std::toupper(static_cast<unsigned char>(character[0]));
      a.fVirt = flags;
      a.key = WORD(key);
      table.entries.push_back(a);
    }
    ++at_;
    script.accelerators.push_back(table);
  }

  // Copies of the style bits, equal to their kSymbols values, used for the dialog defaults and the
  // control forms.
  static constexpr DWORD WS_POPUP_ = 0x80000000;
  static constexpr DWORD WS_BORDER_ = 0x00800000;
  static constexpr DWORD WS_SYSMENU_ = 0x00080000;
  static constexpr DWORD WS_CAPTION_ = 0x00C00000;

  std::vector<Token> t_;
  std::map<std::string, long>& defines_;
  std::size_t at_ = 0;
  // Keyed by the upper-cased type and name, with a leading quote for text names; the value is the
  // line that first defined it, used in the duplicate message.
  std::map<std::string, int> claimed_;  // "BITMAP 1150", "DIALOG \"ABOUT": the line that defined it
};

// Returns the first match in script order, or nullptr. Claim makes names unique within a type.
template <typename T>
const T* FindNamed(const std::vector<T>& list, LPCSTR name) {
  for (const T& item : list)
    if (item.name.Matches(name)) return &item;
  return nullptr;
}

}  // namespace

// A linear, case-insensitive search in which the first entry with the name wins.
bool SymbolValue(std::string_view name, long& value) {
  for (const Symbol& s : kSymbols)
    if (SameNoCase(name, s.name)) {
      value = s.value;
      return true;
    }
  return false;
}

// Matches an integer id, a "#123" string naming that number, or a text name without regard to
// case. "#101" matches numeric 101, but "#0101" does not, since the comparison is against the
// number written in decimal.
bool ResourceName::Matches(LPCSTR asked) const {
  if (!asked) return false;
  if (IS_INTRESOURCE(asked)) return isNumber && number == unsigned(reinterpret_cast<std::uintptr_t>(asked));
  if (asked[0] == '#') return isNumber && std::to_string(number) == asked + 1;
  return !isNumber && SameNoCase(text, asked);
}

const DialogTemplate* ResourceScript::FindDialog(LPCSTR name) const { return FindNamed(dialogs, name); }
const MenuTemplate* ResourceScript::FindMenu(LPCSTR name) const { return FindNamed(menus, name); }
const AcceleratorTable* ResourceScript::FindAccelerators(LPCSTR name) const {
  return FindNamed(accelerators, name);
}

const ArtResource* ResourceScript::FindArt(ArtKind kind, LPCSTR name) const {
  for (const ArtResource& a : art)
    if (a.kind == kind && a.name.Matches(name)) return &a;
  return nullptr;
}

const StringResource* ResourceScript::FindString(UINT id) const {
  for (const StringResource& s : strings)
    if (s.id == id) return &s;
  return nullptr;
}

// The defines live only for this call. Parsing into a fresh object leaves script untouched when a
// Failure is thrown.
bool ParseResourceScript(std::string_view text, ResourceScript& script, std::string& error,
                         const IncludeReader& include) {
  std::map<std::string, long> defines;
  try {
    Lexer lexer(text, defines, &include);
    Parser parser(lexer.Run(), defines);
    ResourceScript parsed;
    parser.Run(parsed);
    script = std::move(parsed);
    return true;
  } catch (const Failure& f) {
    error = f.message;
    return false;
  }
}

// Built once, on the first call, and kept for the process, so files registered after that call are
// not seen. Only a top-level path (no '/') ending in .rc, matched without case, counts as the
// script.
const ResourceScript& ProgramResources() {
  static const ResourceScript script = [] {
    ResourceScript s;
    const EmbeddedFile* found = nullptr;
    for (const EmbeddedFile& f : EmbeddedFiles()) {
      const std::string_view path(f.path);
      const bool top = path.find('/') == std::string_view::npos;
      if (top && path.size() > 3 && SameNoCase(path.substr(path.size() - 3), ".rc")) {
        // With two scripts the first registered is kept, and the search stops there.
        if (found) {
          std::fprintf(stderr, "resources: more than one script (%s, %s); using %s\n", found->path, f.path,
                       found->path);
          break;
        }
        found = &f;
      }
    }
    // With no script, every Find lookup on the empty resources returns nullptr.
    if (!found) return s;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(found->data), found->size);
    // The headers the script includes are embedded beside it under the
    // paths it writes.
    const IncludeReader embedded = [](const std::string& path, std::string& header) {
      const EmbeddedFile* f = FindEmbeddedFile(path);
      if (f) header.assign(reinterpret_cast<const char*>(f->data), f->size);
      return f != nullptr;
    };
    // A parse error is written to stderr and leaves the program with empty resources.
    if (!ParseResourceScript(text, s, error, embedded)) {
      std::fprintf(stderr, "resources: %s, %s\n", found->path, error.c_str());
      s = ResourceScript{};
    }
    return s;
  }();
  return script;
}

// Scripts may write paths with backslashes: art\logo.bmp becomes art/logo.bmp, matching the
// "/"-separated embedded paths.
const EmbeddedFile* ArtFile(const ArtResource& art) {
  std::string path = art.file;
  for (char& c : path)
    if (c == '\\') c = '/';
  return FindEmbeddedFile(path);
}

}  // namespace platform::rc
