// Private to the Qt backend: the programs' texts as Qt strings and back
// (winapi/text_encoding.h says how they are read).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "winapi/text_encoding.h"

namespace platform::qt {

inline QString FromProgram(std::string_view text) {
  const std::string utf8 = platform::DisplayUtf8(text);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// What the user typed or picked, as the program gets it: UTF-8.
inline std::string ToProgram(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), std::size_t(utf8.size()));
}

}  // namespace platform::qt
