// Text fields on a file handle.
#include "editor/ops/file_fields.h"

#include <unistd.h>

#include <cstring>

int WriteText(int handle, const char* text) {
  return int(::write(handle, text, std::strlen(text)));
}

std::string ReadField(int handle) {
  constexpr int kMost = 30;
  std::string field;
  for (int read = 0; read < kMost;) {
    char c;
    if (::read(handle, &c, 1) != 1) return field;  // end of file, or an error
    ++read;
    if (c == ',' || c == 19 || read == kMost) return field;
    field.push_back(c);
  }
  return field;
}
