// Comparing names the way the system does: letters without regard to case,
// in the "C" locale whatever the user's (resource names, class names,
// atoms, file names on a drive).
#pragma once

#include <cctype>
#include <string_view>

namespace platform {

inline char LowerAscii(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

inline bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace platform
