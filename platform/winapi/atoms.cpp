// Global atoms.
#include "winapi/atoms.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "winapi/text_case.h"

namespace {

// String atoms are numbered from 0xC000 up. Values below it are integer atoms, which the table
// never holds and never counts.
constexpr ATOM kFirstStringAtom = 0xC000;

struct Atom {
  std::string name;
  unsigned references;
};

// The string atoms, keyed by atom and made on first use. Every function below shares this table,
// and an entry stays only while its reference count is above zero.
std::map<ATOM, Atom>& Atoms() {
  static std::map<ATOM, Atom> atoms;
  return atoms;
}

using platform::SameNoCase;

// "#n" names the integer atom n (1 to 0xBFFF); 0 when the name is no such
// number.
ATOM IntegerAtom(const char* name) {
  // "#" alone is no number. Digits are summed as they come and the parse gives up at 0xC000, so
  // "#49152" gives 0, as "#0" does.
  if (name[0] != '#' || name[1] == '\0') return 0;
  unsigned long n = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
    n = n * 10 + unsigned(*p - '0');
    if (n >= kFirstStringAtom) return 0;
  }
  return ATOM(n);
}

// A linear search without regard to case, so "topic" finds the atom added as "TOPIC".
ATOM FindString(const char* name) {
  for (const auto& [atom, entry] : Atoms())
    if (SameNoCase(entry.name, name)) return atom;
  return 0;
}

}  // namespace

ATOM GlobalAddAtom(LPCSTR name) {
  // A value made with MAKEINTRESOURCE is taken as the integer atom itself, with no table entry.
  if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF);
  if (!name || !*name || std::strlen(name) > 255) return 0;
  if (name[0] == '#') return IntegerAtom(name);
  if (const ATOM found = FindString(name)) {
    ++Atoms()[found].references;
    return found;
  }
  // The lowest free number at or above 0xC000 is taken, so a released number is used again. When
  // every number up to 0xFFFF is in use, the add fails with 0.
  ATOM atom = kFirstStringAtom;
  while (Atoms().count(atom)) {
    if (atom == 0xFFFF) return 0;
    ++atom;
  }
  Atoms()[atom] = Atom{name, 1};
  return atom;
}

ATOM GlobalFindAtom(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return ATOM(reinterpret_cast<std::uintptr_t>(name) & 0xFFFF);
  if (!name || !*name) return 0;
  if (name[0] == '#') return IntegerAtom(name);
  return FindString(name);
}

ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom < kFirstStringAtom) return 0;
  auto it = Atoms().find(atom);
  if (it == Atoms().end()) return atom;
  if (--it->second.references == 0) Atoms().erase(it);
  return 0;
}

UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  if (!buffer || size <= 0 || atom == 0) return 0;
  std::string name;
  if (atom < kFirstStringAtom) {
    name = "#" + std::to_string(atom);
  } else {
    auto it = Atoms().find(atom);
    if (it == Atoms().end()) {
      buffer[0] = '\0';
      return 0;
    }
    name = it->second.name;
  }
  // At most size - 1 characters are copied. For example "Topic" with size 4 gives "Top" and its
  // end, and returns 3.
  const std::size_t n = std::min<std::size_t>(name.size(), std::size_t(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return UINT(n);
}
