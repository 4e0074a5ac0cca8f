// Strings, object pointers and the registry of streamable classes.
#include "owl/object_streams.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// The length written for a null string; real texts are capped one below it, so a text never reads
// back as null.
constexpr std::uint16_t kNullString = 0xFFFF;
constexpr std::uint8_t kNullObject = 0;
constexpr std::uint8_t kObject = 1;

// A function-local static is built on first use, so TStreamableClass objects constructed
// statically in any file can register before or after this one.
std::map<std::string, TStreamableClass::Builder>& Registry() {
  static std::map<std::string, TStreamableClass::Builder> classes;
  return classes;
}

}  // namespace

void opstream::writeString(const char* text) {
  if (!text) {
    *this << kNullString;
    return;
  }
  // A 70000-character text is cut here: the length 65534 is written, then its first 65534
  // characters.
  const std::size_t n = std::min<std::size_t>(std::strlen(text), kNullString - 1);
  *this << std::uint16_t(n);
  writeBytes(text, n);
}

char* ipstream::readString() {
  std::uint16_t n = 0;
  *this >> n;
  if (fail() || n == kNullString) return nullptr;
  char* text = new char[std::size_t(n) + 1];
  readBytes(text, n);
  text[n] = '\0';
  return text;
}

char* ipstream::readString(char* buffer, std::size_t size) {
  char* text = readString();
  if (size > 0) {
    // The copy is cut to size - 1 characters: "window" into a 4-byte buffer gives "win". A null
    // string gives an empty text.
    const std::size_t n = text ? std::min(std::strlen(text), size - 1) : 0;
    if (text) std::memcpy(buffer, text, n);
    buffer[n] = '\0';
  }
  delete[] text;
  return buffer;
}

// A later registration of the same name replaces the earlier builder.
TStreamableClass::TStreamableClass(const char* name, Builder build) { Registry()[name] = build; }

TStreamableClass::Builder TStreamableClass::Find(const char* name) {
  if (!name) return nullptr;
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

opstream& operator<<(opstream& os, TStreamable* object) {
  if (!object) return os << kNullObject;
  os << kObject;
  os.writeString(object->streamableName());
  object->write(os);
  return os;
}

ipstream& operator>>(ipstream& is, TStreamable*& object) {
  object = nullptr;
  std::uint8_t mark = 0;
  is >> mark;
  if (is.fail() || mark == kNullObject) return is;
  // A mark that is neither 0 nor 1 gives no name, so Find returns null and the stream fails below.
  char* name = mark == kObject ? is.readString() : nullptr;
  const TStreamableClass::Builder build = TStreamableClass::Find(name);
  delete[] name;
  if (!build) {
    // Eof or bad bits already set are kept and failbit is added; object stays null.
    is.clear(is.rdstate() | pstream::failbit);
    return is;
  }
  object = build();
  object->read(is);
  return is;
}
