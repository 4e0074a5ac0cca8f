// Files compressed in the SZDD format of the old system's install disks, as
// VerInstallFile expands them (winapi/ver.h).
//
// A compressed file is a 14-byte header and LZSS data:
//   - "SZDD" 88 F0 27 33, the mode 'A', the last character of the original
//     file's name (which the disk's name replaces with "_"), and the
//     expanded length as a 32-bit little-endian number;
//   - then groups of a flag byte and up to eight items, read from the flag's
//     lowest bit up: a set bit is one literal byte, a clear bit a two-byte
//     match (b0, b1) of (b1 & 0x0F) + 3 bytes copied from position
//     b0 | (b1 & 0xF0) << 4 of a 4096-byte window.  The window starts filled
//     with blanks and is written from position 4080 on.
// A file without the magic is no compressed file; one with the magic but a
// short header, another mode or a length that its data cannot reach is
// damaged, and so is one cut short inside the magic.  (An empty file is no
// compressed file by its bytes; VerInstallFile also goes by the name.)
//
// Layer addition: the whole of this file (platform::winapi).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::winapi {

constexpr std::size_t kHeaderSize = 14;

enum class Kind {
  Plain,       // no SZDD magic, nor the start of one: the file is taken as it is
  Compressed,  // a header of mode 'A' with a length the data may reach
  Damaged,     // the magic, but nothing that can be expanded
};

struct Header {
  Kind kind = Kind::Plain;
  char missing = 0;          // the original name's last character
  std::uint32_t length = 0;  // bytes after expansion
};

// Reads the header at the start of a file's bytes.
Header ReadHeader(const std::uint8_t* data, std::size_t size);

// Expands the LZSS data that follows the header (data and size are the
// whole file) into exactly length bytes at out.  Reads nothing past
// data + size and writes nothing past out + length; false when the data
// ends before length bytes came out.  Data after the last byte needed is
// ignored.
bool Expand(const std::uint8_t* data, std::size_t size, std::uint32_t length, std::uint8_t* out);

}  // namespace platform::winapi
