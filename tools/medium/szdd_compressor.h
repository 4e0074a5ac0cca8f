// The compressor that makes the install medium's files: the SZDD format
// that VerInstallFile expands (the header, then LZSS items in a 4096-byte
// window of blanks written from position 4080 on).  It shares no code with
// the expander, so each checks the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools::medium {

// The whole compressed file.  missing is the last character of the
// installed file's name, which the medium's name replaces with "_".
std::vector<std::uint8_t> CompressSzdd(const std::uint8_t* data, std::size_t size, char missing);

// Compresses the file at input into output, written whole beside it and
// renamed into place; false (with a message on stderr) when it cannot.
bool CompressFile(const std::string& input, const std::string& output, char missing);

}  // namespace tools::medium
