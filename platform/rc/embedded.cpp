/*
 * Registration objects append their tables to one process-wide list. EmbeddedFiles returns that
 * list, and FindEmbeddedFile scans it from the start, comparing paths without regard to case.
 */
#include "rc/embedded.h"

#include <cctype>

#include "winapi/text_case.h"

namespace platform {

namespace {
// A function-local static, so the list exists before any registration constructor uses it,
// whatever order static objects start in.
std::vector<EmbeddedFile>& Registry() {
  static std::vector<EmbeddedFile> files;
  return files;
}

using platform::SameNoCase;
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
