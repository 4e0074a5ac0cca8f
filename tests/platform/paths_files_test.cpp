// Directory services: listing by pattern, one-level mkdir, chdir, the
// Windows directory.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstring>

#include "paths_test_support.h"
#include "winapi/files.h"

namespace {

using namespace paths_test;
using ::testing::UnorderedElementsAreArray;

// The scratch tree is declared first because members are built in declaration order and both drive
// settings take their folders from tree_.Path(); they are also torn down first, so the variables
// are restored before the tree is removed.
class DosFiles : public ::testing::Test {
 protected:
  ScratchTree tree_;
  EnvSetting drive_c_{"DAXEL_DRIVE_C", tree_.Path("c")};
  EnvSetting drive_d_{"DAXEL_DRIVE_D", tree_.Path("d")};
};

TEST_F(DosFiles, FindFilesListsOrdinaryFilesMatchingThePattern) {
  // ".hidden.3dl" matches "*.3dl" by its letters, yet no expected list has it, so names that begin
  // with a dot are never listed; "c.3dlx" shows that the extension must end where the pattern
  // ends.
  for (const char* name : {"a.3dl", "B.3DL", "notes.txt", "noext", ".hidden.3dl", "c.3dlx", "ab.3dl"})
    WriteText(tree_.Path(std::string("d/Lib/") + name), "x");
  // The name "sub.3dl" matches "*.3dl", so only its being a directory keeps it out of the lists
  // below.
  fs::create_directories(tree_.Path("d/Lib/sub.3dl"));  // a directory is no ordinary file

  // Drive, folder and pattern match whatever their case, as the lower and upper rows give the same
  // names; "?" takes exactly one character, so "ab.3dl" drops out; a missing folder gives an empty
  // list, not a failure.
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"d:\\lib\\*.3dl", {"a.3dl", "B.3DL", "ab.3dl"}},
      {"D:\\LIB\\*.3DL", {"a.3dl", "B.3DL", "ab.3dl"}},
      {"d:\\lib\\?.3dl", {"a.3dl", "B.3DL"}},
      {"d:\\lib\\*.*", {"a.3dl", "B.3DL", "ab.3dl", "notes.txt", "noext", "c.3dlx"}},
      {"d:\\lib\\*b*", {"B.3DL", "ab.3dl"}},
      {"d:\\lib\\*.gif", {}},
      {"d:\\nothere\\*.3dl", {}},
  };
  // The order of a listing is not checked, only the set of names.
  for (const Case& c : cases) EXPECT_THAT(platform::FindFiles(c.pattern), UnorderedElementsAreArray(c.names)) << c.pattern;

  // A pattern without a folder lists the current directory.
  CurrentDirectoryGuard keep;
  // The current directory is set to the host folder directly, so the pattern with no folder is
  // looked up there.
  fs::current_path(tree_.Path("d/Lib"));
  EXPECT_THAT(platform::FindFiles("*.3dl"), UnorderedElementsAreArray({"a.3dl", "B.3DL", "ab.3dl"}));
}

TEST_F(DosFiles, MakeDirectoryMakesOneLevelWithTheLibraryErrorNumbers) {
  // The scratch tree has no "c" folder yet, so success here also means the drive's folder was
  // made; 0 is success.
  EXPECT_EQ(platform::MakeDirectory("C:\\WINDAXEL"), 0);  // the drive's root is made too
  EXPECT_TRUE(fs::is_directory(tree_.Path("c/WINDAXEL")));
  // An existing folder gives kAccessDenied, not success.
  EXPECT_EQ(platform::MakeDirectory("C:\\WINDAXEL"), platform::kAccessDenied);
  // A different case and a trailing backslash still name the existing folder, and no second folder
  // spelled "WinDaxel" appears.
  EXPECT_EQ(platform::MakeDirectory("c:\\WinDaxel\\"), platform::kAccessDenied);  // the same folder
  EXPECT_FALSE(fs::exists(tree_.Path("c/WinDaxel")));
  // Only one level is made: a missing parent gives kNoSuchPath and nothing of the path is created.
  EXPECT_EQ(platform::MakeDirectory("C:\\MISSING\\DAXEL"), platform::kNoSuchPath);
  EXPECT_FALSE(fs::exists(tree_.Path("c/MISSING")));

  WriteText(tree_.Path("c/file"), "x");
  // A plain file where a folder is expected counts as a missing path.
  EXPECT_EQ(platform::MakeDirectory("C:\\FILE\\SUB"), platform::kNoSuchPath);

  // A folder its user may not write takes no new one.  The permission bits
  // do not bind the superuser, so the check runs as a user they bind.
  ScratchTree shared(Unprivileged::Home());
  fs::create_directories(shared.Path("locked"));
  // The empty name gives the shared tree's root itself to the user, so that user can reach
  // "locked".
  for (const char* p : {"", "locked"}) Unprivileged::Give(shared.Path(p));
  // Read and search without write, so the user can look inside "locked" but not add to it.
  fs::permissions(shared.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EnvSetting driveE("DAXEL_DRIVE_E", shared.Path());
  // The lambda runs in a forked child, and its bool comes back only through the exit status.
  EXPECT_TRUE(Unprivileged::Run([] { return platform::MakeDirectory("e:\\locked\\daxel") == platform::kRefused; }));
  EXPECT_FALSE(fs::exists(shared.Path("locked/daxel")));
  // The write bit is given back before shared's destructor removes the tree.
  fs::permissions(shared.Path("locked"), fs::perms::owner_all);
}

TEST_F(DosFiles, ChangeDirectoryToARootOrAFolder) {
  CurrentDirectoryGuard keep;
  // A lone backslash is the root of the current drive, which is expected to be drive C here.
  ASSERT_TRUE(platform::ChangeDirectory("\\"));
  EXPECT_EQ(fs::current_path(), fs::canonical(tree_.Path("c")));
  fs::create_directories(tree_.Path("d/WinDaxel"));
  ASSERT_TRUE(platform::ChangeDirectory("D:\\WINDAXEL"));
  EXPECT_EQ(fs::current_path(), fs::canonical(tree_.Path("d/WinDaxel")));
  // A failed change leaves the current directory where it was.
  EXPECT_FALSE(platform::ChangeDirectory("d:\\nothere"));
  EXPECT_EQ(fs::current_path(), fs::canonical(tree_.Path("d/WinDaxel")));
}

TEST(WindowsDirectory, IsAFolderOfDriveCThatFitsEightyCharacters) {
  char buffer[80];
  std::memset(buffer, '#', sizeof buffer);
  // 10 is the length of "C:\WINDOWS" without its terminator.
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");

  char small[6];
  std::memset(small, '#', sizeof small);
  // A buffer that is too small gets 11, which is the 10 characters plus the terminator, and is
  // left untouched.
  EXPECT_EQ(GetWindowsDirectory(small, sizeof small), 11u);  // the size it needs
  EXPECT_EQ(small[0], '#');
}

}  // namespace
