#include "rc/embedded.h"

#include <cctype>

namespace platform {

namespace {
std::vector<EmbeddedFile>& Registry() {
  static std::vector<EmbeddedFile> files;
  return files;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

EmbeddedFileRegistration::EmbeddedFileRegistration(const EmbeddedFile* files, unsigned count) {
  for (unsigned i = 0; i < count; ++i) Registry().push_back(files[i]);
}

const std::vector<EmbeddedFile>& EmbeddedFiles() { return Registry(); }

const EmbeddedFile* FindEmbeddedFile(std::string_view path) {
  for (const EmbeddedFile& f : Registry())
    if (SameNoCase(f.path, path)) return &f;
  return nullptr;
}

}  // namespace platform
