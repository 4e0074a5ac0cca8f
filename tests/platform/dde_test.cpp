// What DDE messages carry and the system's formatter that builds commands.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "winapi/dde.h"
#include "winapi/global_memory.h"
#include "winapi/messages.h"
#include "winapi/wsprintf.h"

namespace {

// The block's handle must not fit in 16 bits for the round trip to show that no part of it is cut
// off.
TEST(DdeParams, AHandleAboveSixteenBitsSurvivesThePacking) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 16);
  ASSERT_NE(block, nullptr);
  const UINT_PTR handle = reinterpret_cast<UINT_PTR>(block);
  ASSERT_GT(handle, 0xFFFFu) << "the case the old word packing loses";
  for (const UINT message : {WM_DDE_EXECUTE, WM_DDE_ACK}) {
    const LPARAM packed = PackDDElParam(message, DDE_FACK, handle);
    // Both outputs start at 1 so an unpack that fails to write them cannot pass as DDE_FACK or the
    // handle.
    UINT_PTR low = 1, high = 1;
    EXPECT_TRUE(UnpackDDElParam(message, packed, &low, &high));
    EXPECT_EQ(low, DDE_FACK);
    EXPECT_EQ(high, handle);
    EXPECT_TRUE(FreeDDElParam(message, packed));
    UINT_PTR again = 0;
    // The reused lParam is repacked as WM_DDE_ACK with a low part of 0 and the same handle.
    UnpackDDElParam(message, ReuseDDElParam(packed, message, WM_DDE_ACK, 0, handle), &low, &again);
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(again, handle);
  }
  GlobalFree(block);
}

TEST(Wsprintf, FormatsAsTheSystemDoes) {
  struct Case {
    const char* expected;
    std::function<int(char*)> format;
  };
  const Case cases[] = {
      {"[AddItem(C:\\WinDaxel\\daxel.exe,Daxel v1.1)]",
       [](char* b) { return wsprintf(b, "[AddItem(%s)]", "C:\\WinDaxel\\daxel.exe,Daxel v1.1"); }},
      {"-5|   42|42   |-0042|007", [](char* b) { return wsprintf(b, "%d|%5d|%-5d|%05d|%.3d", -5, 42, 42, -42, 7); }},
      {"ff 0XFF 4000000000 -2147483648",
       [](char* b) { return wsprintf(b, "%x %#X %lu %ld", 255, 255, 4000000000u, std::int32_t(-2147483647 - 1)); }},
      {"4464 65535", [](char* b) { return wsprintf(b, "%hd %hu", 70000, -1); }},
      {"ab|  Q|(null)|100%", [](char* b) { return wsprintf(b, "%.2s|%3c|%s|100%%", "abc", 'Q', nullptr); }},
      {"%q and a lone %", [](char* b) { return wsprintf(b, "%q and a lone %"); }},
  };
  for (const Case& c : cases) {
    // The buffer is filled with '#' first, so a missing terminator fails the string comparison and
    // the returned count must equal the expected length.
    char buffer[kWsprintfLimit];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(c.format(buffer), int(std::strlen(c.expected)));
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(Wsprintf, StopsAtTheSystemsLimit) {
  const std::string longText(3000, 'x');
  std::string buffer(4000, '#');
  // 3000 characters plus "tail" exceed the limit, so the result is cut to kWsprintfLimit - 1
  // characters plus the terminator.
  EXPECT_EQ(wsprintf(buffer.data(), "%s%s", longText.c_str(), "tail"), kWsprintfLimit - 1);
  EXPECT_EQ(std::strlen(buffer.c_str()), std::size_t(kWsprintfLimit - 1));
  // The terminator sits at index kWsprintfLimit - 1; the byte after it must still be the fill.
  EXPECT_EQ(buffer[kWsprintfLimit], '#') << "nothing written past the limit";
}

}  // namespace
