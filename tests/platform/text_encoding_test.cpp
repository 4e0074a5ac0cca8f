// How the layer reads the programs' texts for the screen: UTF-8 where the
// bytes are UTF-8, Latin-1 for every byte that is not.
#include "winapi/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayUtf8, KeepsUtf8AndReadsStrayBytesAsLatin1) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // Each byte that does not start a valid sequence is taken as Latin-1 and re-encoded, so 0xE9
  // becomes C3 A9. Overlong forms, surrogates and values past U+10FFFF are rejected byte by byte,
  // giving two bytes for each byte of 0x80 and above.
  const Case cases[] = {
      {"ASCII", "Modeler :: noname.3d", "Modeler :: noname.3d"},
      {"a host name in UTF-8", "dessin-\xC3\xA9.3d", "dessin-\xC3\xA9.3d"},
      {"three and four bytes", "\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a Latin-1 name", "caf\xE9.3d", "caf\xC3\xA9.3d"},
      {"both in one text", "\xC3\xA9t\xE9", "\xC3\xA9t\xC3\xA9"},
      {"a character cut at the end", "dessin-\xC3", "dessin-\xC3\x83"},
      {"a lead byte before ASCII", "\xC3" "A", "\xC3\x83" "A"},
      {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
      {"a lone continuation byte", "a\xA9z", "a\xC2\xA9z"},
      {"an embedded zero", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DisplayUtf8(c.in), c.out) << c.what;
}

TEST(DisplayUtf8, SequenceLengthsStepOverWholeCharacters) {
  // The lengths are 1 for 'a', 2 for C3 A9, 1 for the stray E9 with no continuation byte after it,
  // 3 for E2 82 AC and 4 for F0 9F 98 80. At the text's end the length is 0.
  const std::string text = "a\xC3\xA9\xE9\xE2\x82\xAC\xF0\x9F\x98\x80";
  std::string steps;
  for (std::size_t at = 0; at < text.size(); at += platform::Utf8SequenceLength(text, at))
    steps += char('0' + platform::Utf8SequenceLength(text, at));
  EXPECT_EQ(steps, "12134");
  EXPECT_EQ(platform::Utf8SequenceLength(text, text.size()), 0u);
}

}  // namespace
