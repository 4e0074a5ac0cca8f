// The programs' resource scripts read from the source tree, each with the
// headers it includes found there as the build embeds them: by their paths
// from the source root.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "rc/resource_script.h"

namespace scripttest {

inline bool ReadSource(const std::string& path, std::string& text) {
  std::ifstream in(DAXEL_SOURCE_ROOT "/" + path, std::ios::binary);
  if (!in) return false;
  std::stringstream read;
  read << in.rdbuf();
  text = read.str();
  return true;
}

// Reads a script of the tree; false with the reader's message.
inline bool ParseSourceScript(const std::string& text, platform::rc::ResourceScript& script, std::string& error) {
  return platform::rc::ParseResourceScript(text, script, error, ReadSource);
}

}  // namespace scripttest
