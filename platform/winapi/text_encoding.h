// How the layer reads the programs' 8-bit texts when it shows them.
//
// A program's texts are bytes.  Names of the host's files come in the
// system's encoding, UTF-8; the programs' own texts (resource scripts,
// messages) are ASCII; a byte that fits no UTF-8 sequence (a name made
// elsewhere in an 8-bit code page, or a text cut in the middle of a
// character) stands for its Latin-1 character.  Every place that turns a
// program's text into a shown one (captions, control texts, message boxes,
// menus, the common dialogs, TextOut) reads it this way, and what the user
// types or picks comes back to the program as UTF-8.
//
// Implements: DisplayUtf8, Utf8SequenceLength.
// Leaves out: other code pages than Latin-1 for the stray bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The text as well-formed UTF-8: each well-formed UTF-8 sequence as it is,
// every other byte as the Latin-1 character of its value.
std::string DisplayUtf8(std::string_view text);

// The number of bytes of the character that starts at text[at]: the length
// of a well-formed UTF-8 sequence there, else 1 (a stray byte); 0 at the end.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace platform
