// Global memory blocks, global atoms and the Windows file functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "paths_test_support.h"
#include "winapi/atoms.h"
#include "winapi/file_handles.h"
#include "winapi/global_memory.h"

namespace {

using paths_test::EnvSetting;
using paths_test::ScratchTree;

// One movable, zero-filled block goes through nested locks, unlocks, a relock and a double free;
// then a zero-size request is refused and two live blocks get different handles.
TEST(GlobalMemory, BlocksAreZeroFilledLockedByCountAndFreedOnce) {
  // Larger than a 16-bit segment, as a picture's bits are.
  constexpr DWORD kSize = 200000;
  // GMEM_ZEROINIT is what lets the count below expect every one of the 200000 bytes to be zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kSize);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), kSize);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  // std::count returns a std::ptrdiff_t, so kSize is converted to that type for the comparison.
  EXPECT_EQ(std::count(bytes, bytes + kSize, 0), std::ptrdiff_t(kSize));
  // Marking the last byte lets the relock below show that the contents outlast a full unlock.
  bytes[kSize - 1] = 7;
  EXPECT_EQ(GlobalLock(block), bytes) << "a second lock gives the same bytes";
  // Two locks are held here, and GlobalUnlock returns nonzero while the lock count stays above
  // zero, so this first unlock gives TRUE.
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  // The second unlock brings the count to zero, and at zero GlobalUnlock returns FALSE.
  EXPECT_FALSE(GlobalUnlock(block));
  // Unlocking with no lock held also gives FALSE, so the count does not go below zero.
  EXPECT_FALSE(GlobalUnlock(block)) << "no lock left";
  EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(block))[kSize - 1], 7);
  GlobalUnlock(block);
  // GlobalFree returns null when it frees the block and hands the handle back when it refuses,
  // which the next check relies on.
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block) << "freeing twice is refused";
  // Once freed, the handle names no block: a lock gives null and the size is 0.
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);

  // GHND is GMEM_MOVEABLE with GMEM_ZEROINIT; a request for 0 bytes is refused with null.
  EXPECT_EQ(GlobalAlloc(GHND, 0), nullptr);
  HGLOBAL dde = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 21);
  ASSERT_NE(dde, nullptr);
  // GPTR makes a fixed, zeroed block, and it must still get a handle of its own, apart from the
  // movable one.
  HGLOBAL fixed = GlobalAlloc(GPTR, 1);
  EXPECT_NE(dde, fixed) << "every block its own handle";
  GlobalFree(dde);
  GlobalFree(fixed);
}

TEST(GlobalAtoms, NamesMatchWithoutCaseAndLiveUntilTheirLastDelete) {
  const ATOM app = GlobalAddAtom("PROGMAN");
  ASSERT_GE(app, 0xC000);
  const ATOM topic = GlobalAddAtom("progman");
  EXPECT_EQ(topic, app) << "one atom per name whatever its case, counted twice";
  EXPECT_EQ(GlobalFindAtom("ProgMan"), app);
  char name[16];
  EXPECT_EQ(GlobalGetAtomName(app, name, sizeof name), 7u);
  EXPECT_STREQ(name, "PROGMAN");
  EXPECT_EQ(GlobalGetAtomName(app, name, 4), 3u);
  EXPECT_STREQ(name, "PRO");

  EXPECT_EQ(GlobalDeleteAtom(app), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), app) << "one reference is left";
  EXPECT_EQ(GlobalDeleteAtom(topic), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
  EXPECT_EQ(GlobalDeleteAtom(app), app) << "no such atom any more";

  EXPECT_EQ(GlobalAddAtom("#123"), 123);
  EXPECT_EQ(GlobalGetAtomName(123, name, sizeof name), 4u);
  EXPECT_STREQ(name, "#123");
  EXPECT_EQ(GlobalAddAtom(""), 0);
  EXPECT_EQ(GlobalAddAtom("#12x"), 0);
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0);
}

// The environment setting points drive D at the scratch tree's "d" folder, so the DOS paths below
// land there.
TEST(WindowsFileFunctions, ReadAtOffsetsInPiecesThroughDosPaths) {
  ScratchTree tree;
  const EnvSetting drive("DAXEL_DRIVE_D", tree.Path("d"));

  // A file made through one spelling of its path ...
  HFILE out = _lcreat("d:\\Pics\\Big.bmp", 0);
  ASSERT_NE(out, HFILE_ERROR);
  std::vector<unsigned char> data(40000);
  // Each byte is the low 8 bits of i*7 + i/256, so a wrong offset shows up in the compare; for
  // example, i = 300 gives 2100 + 1 = 2101, whose low byte is 53.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + i / 256);
  EXPECT_EQ(_lwrite(out, data.data(), UINT(data.size())), UINT(data.size()));
  EXPECT_EQ(_lclose(out), 0);
  // A second close of the same handle is refused with HFILE_ERROR.
  EXPECT_EQ(_lclose(out), HFILE_ERROR);

  // ... reads back through another, at offsets and in pieces.
  HFILE in = _lopen("D:\\PICS\\big.BMP", OF_READ);
  ASSERT_NE(in, HFILE_ERROR);
  // A seek returns the new offset, so seeking 0 from the end gives the size, 40000.
  EXPECT_EQ(_llseek(in, 0, FILE_END), LONG(data.size()));
  EXPECT_EQ(_llseek(in, 14, FILE_BEGIN), 14);
  unsigned char four[4];
  EXPECT_EQ(_lread(in, four, 4), 4u);
  EXPECT_EQ(std::memcmp(four, data.data() + 14, 4), 0);
  // The read left the position at 14 + 4 = 18, and FILE_CURRENT moves it by 2 to 20.
  EXPECT_EQ(_llseek(in, 2, FILE_CURRENT), 20);

  HGLOBAL block = GlobalAlloc(GHND, 50000);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  DWORD at = 0;
  // Reads of up to 16384 bytes go on until _lread returns 0; the 39980 bytes after offset 20 come
  // as 16384, 16384 and a short 7212.
  for (UINT got; (got = _lread(in, bytes + at, 16384)) > 0;) at += got;
  EXPECT_EQ(at, data.size() - 20) << "the last piece is short";
  EXPECT_EQ(std::memcmp(bytes, data.data() + 20, at), 0);
  // The 50000-byte GHND block starts zeroed, so a 0 right after the data shows that no read went
  // past the end of the file.
  EXPECT_EQ(bytes[at], 0);
  GlobalUnlock(block);
  GlobalFree(block);
  EXPECT_EQ(_lread(in, four, 4), 0u) << "at the end";
  // A negative absolute offset is refused rather than clamped to 0.
  EXPECT_EQ(_llseek(in, -1, FILE_BEGIN), HFILE_ERROR);
  EXPECT_EQ(_lwrite(in, four, 4), UINT(HFILE_ERROR)) << "opened for reading only";
  EXPECT_EQ(_lclose(in), 0);
  // Once the handle is closed, a read on it fails.
  EXPECT_EQ(_lread(in, four, 4), UINT(HFILE_ERROR));

  // Reading and writing in place.
  HFILE both = _lopen("d:\\pics\\big.bmp", OF_READWRITE);
  ASSERT_NE(both, HFILE_ERROR);
  EXPECT_EQ(_llseek(both, 1, FILE_BEGIN), 1);
  // The write at offset 1 replaces bytes 1 and 2 only; the checks below read back 'a' at byte 1
  // and the original data at byte 3.
  EXPECT_EQ(_lwrite(both, "ab", 2), 2u);
  EXPECT_EQ(_llseek(both, 0, FILE_BEGIN), 0);
  EXPECT_EQ(_lread(both, four, 4), 4u);
  EXPECT_EQ(four[1], 'a');
  EXPECT_EQ(four[3], data[3]);
  _lclose(both);

  EXPECT_EQ(_lopen("d:\\pics\\none.bmp", OF_READ), HFILE_ERROR);
  // A path that names a directory fails to open, just as a missing file does.
  EXPECT_EQ(_lopen("d:\\pics", OF_READ), HFILE_ERROR) << "a directory is no file";
}

}  // namespace
