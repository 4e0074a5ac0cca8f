// Files embedded in a program at build time (its resource script and art).
//
// The build writes one table per program (cmake/EmbedFiles.cmake) whose
// registration object hands it to the layer before main() runs; the resource
// loader then finds each file by its path relative to the program's
// resources/ folder.
//
// Implements: EmbeddedFile, the registration object the build writes,
//   EmbeddedFiles and FindEmbeddedFile.
// Leaves out: compression; files are embedded as they are.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

struct EmbeddedFile {
  const char* path;  // relative to the program's resource folder, "/" separated
  const unsigned char* data;
  std::size_t size;
};

struct EmbeddedFileRegistration {
  EmbeddedFileRegistration(const EmbeddedFile* files, unsigned count);
};

// Every embedded file of the program, in the order registered.
const std::vector<EmbeddedFile>& EmbeddedFiles();
// The embedded file at a relative path (matched without regard to case), or
// nullptr.
const EmbeddedFile* FindEmbeddedFile(std::string_view path);

}  // namespace platform
