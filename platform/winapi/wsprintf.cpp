// wsprintf: the format walked one conversion at a time.
#include "winapi/wsprintf.h"

#include <cstring>
#include <string>

namespace {

// One parsed "%" specification; a precision of -1 means none was given, and "h" marks a 16-bit
// argument.
struct Conversion {
  bool left = false;   // "-": pad on the right
  bool prefix = false; // "#": 0x before hexadecimal
  bool zeros = false;  // "0": pad numbers with zeros
  int width = 0;
  int precision = -1;
  bool half = false;   // "h": 16 bits
};

// Collects the formatted text in the caller's buffer and counts what was stored; text past the
// limit is dropped without notice.
class Output {
 public:
  explicit Output(LPSTR buffer) : buffer_(buffer) {}
  void Put(char c) {
    // Stops at kWsprintfLimit - 1 stored characters (1023), so the zero that Finish writes still
    // fits inside 1024 bytes.
    if (n_ < kWsprintfLimit - 1) buffer_[n_++] = c;
  }
  void Put(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) Put(text[i]);
  }
  void Pad(int count, char c) {
    for (int i = 0; i < count; ++i) Put(c);
  }
  // Called once after all output; the count it returns leaves out the zero, and on truncated
  // output it is the stored length, never the length the text would have needed.
  int Finish() {
    buffer_[n_] = '\0';
    return n_;
  }

 private:
  LPSTR buffer_;
  int n_ = 0;
};

// body is the text without its sign or prefix; zeros go between those and
// the body.
void PutField(Output& out, const Conversion& conv, const std::string& lead, const std::string& body) {
  // The sign or "0x" counts toward the width, so "%#08x" of 255 gives lead "0x" and body "ff",
  // length 4, pad 4, and with zeros "0x0000ff".
  const int length = int(lead.size() + body.size());
  const int pad = conv.width > length ? conv.width - length : 0;
  if (conv.left) {
    out.Put(lead.data(), lead.size());
    out.Put(body.data(), body.size());
    out.Pad(pad, ' ');
  } else if (conv.zeros) {
    out.Put(lead.data(), lead.size());
    out.Pad(pad, '0');
    out.Put(body.data(), body.size());
  } else {
    out.Pad(pad, ' ');
    out.Put(lead.data(), lead.size());
    out.Put(body.data(), body.size());
  }
}

// Builds the digits from the lowest up by inserting at the front; the do-while gives "0" for a
// value of 0 even at precision 0. The precision then adds leading zeros: Digits(7, 10, false, 3)
// gives "007".
std::string Digits(std::uint32_t value, unsigned base, bool upper, int precision) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % base]);
    value /= base;
  } while (value);
  if (precision >= 0 && int(text.size()) < precision) text.insert(0, std::size_t(precision) - text.size(), '0');
  return text;
}

}  // namespace

int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments) {
  Output out(buffer);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    // The start of the specification is kept so that an unknown or unfinished one can be copied
    // out as it stands.
    const char* start = p++;
    Conversion conv;
    for (;; ++p) {
      if (*p == '-') conv.left = true;
      else if (*p == '#') conv.prefix = true;
      else if (*p == '0') conv.zeros = true;
      else break;
    }
    while (*p >= '0' && *p <= '9') conv.width = conv.width * 10 + (*p++ - '0');
    // A lone "." gives precision 0; the digits after it are read until the first non-digit.
    if (*p == '.') {
      conv.precision = 0;
      while (*++p >= '0' && *p <= '9') conv.precision = conv.precision * 10 + (*p - '0');
    }
    // "l" is skipped, because integers are 32 bits either way.
    if (*p == 'l') ++p;
    else if (*p == 'h') conv.half = true, ++p;
    switch (*p) {
      case 'd':
      case 'i': {
        std::int32_t v = va_arg(arguments, std::int32_t);
        // Narrowing keeps the sign of the low half: "%hd" of 65535 prints -1.
        if (conv.half) v = std::int16_t(v);
        // The magnitude is taken in unsigned arithmetic so that the lowest 32-bit value needs no
        // negation of a signed number: 0u - 0x80000000 stays 0x80000000 and prints 2147483648.
        const std::uint32_t magnitude = v < 0 ? 0u - std::uint32_t(v) : std::uint32_t(v);
        PutField(out, conv, v < 0 ? "-" : "", Digits(magnitude, 10, false, conv.precision));
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        std::uint32_t v = va_arg(arguments, std::uint32_t);
        // "%hx" of 0x12345 prints "2345".
        if (conv.half) v = std::uint16_t(v);
        const bool hex = *p != 'u';
        const std::string lead = hex && conv.prefix ? (*p == 'X' ? "0X" : "0x") : "";
        PutField(out, conv, lead, Digits(v, hex ? 16 : 10, *p == 'X', conv.precision));
        break;
      }
      case 'c':
        // Characters and strings keep only "-" and the width; zeros and "#" are dropped, and the
        // precision goes back to -1.
        PutField(out, Conversion{conv.left, false, false, conv.width}, "", std::string(1, char(va_arg(arguments, int))));
        break;
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (!text) text = "(null)";
        std::size_t length = std::strlen(text);
        // The precision cuts the text: "%.3s" of "abcdef" prints "abc".
        if (conv.precision >= 0 && std::size_t(conv.precision) < length) length = std::size_t(conv.precision);
        PutField(out, Conversion{conv.left, false, false, conv.width}, "", std::string(text, length));
        break;
      }
      case '%': out.Put('%'); break;
      // When the format ends inside a specification, for example "50%" or "%-5", the part read so
      // far is copied. Stepping p back one lets the loop's ++p land on the zero and end, not run
      // past it.
      case '\0':  // a lone "%" at the end
        out.Put(start, std::size_t(p - start));
        --p;
        break;
      // An unknown type, such as "%q", is copied with its type character, and no argument is used.
      default: out.Put(start, std::size_t(p - start + 1)); break;
    }
  }
  return out.Finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int n = wvsprintf(buffer, format, arguments);
  va_end(arguments);
  return n;
}
