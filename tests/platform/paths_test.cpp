// DOS paths to host paths: drives, case, creation, splitting, plain names.
#include <gtest/gtest.h>

#include <cstdio>

#include "paths_test_support.h"
#include "winapi/dos_paths.h"

namespace {

using namespace paths_test;

// Both "a.txt" and "A.TXT" exist so that the choice between an exact match and a case-folded match
// can be checked.
class DosPaths : public ::testing::Test {
 protected:
  // The body runs after the members are built, so tree_ and both drive settings already exist when
  // the files are written.
  DosPaths() {
    WriteText(tree_.Path("c/Daxel/Space.3D"), "space");
    WriteText(tree_.Path("c/Daxel/a.txt"), "lower");
    WriteText(tree_.Path("c/Daxel/A.TXT"), "upper");
    fs::create_directories(tree_.Path("d/WinDaxel"));
  }
  // C() and D() give the expected host path under each drive's folder; rest starts with "/" or is
  // empty.
  std::string C(const std::string& rest) const { return tree_.Path("c") + rest; }
  std::string D(const std::string& rest) const { return tree_.Path("d") + rest; }

  ScratchTree tree_;
  EnvSetting drive_c_{"DAXEL_DRIVE_C", tree_.Path("c")};
  // Drive D's folder ends in "/", and the D rows expect no doubled slash, so a trailing separator
  // on a drive folder is dropped.
  EnvSetting drive_d_{"DAXEL_DRIVE_D", tree_.Path("d") + "/"};
};

TEST_F(DosPaths, MapsDrivesSeparatorsAndCase) {
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"\\daxel\\space.3d", C("/Daxel/Space.3D")},
      {"C:\\DAXEL\\SPACE.3D", C("/Daxel/Space.3D")},
      {"c:/daxel//Space.3D", C("/Daxel/Space.3D")},
      {"c:daxel\\space.3d", C("/Daxel/Space.3D")},
      // A drive has no parent: ".." at its root stays there.
      {"c:\\daxel\\..\\..\\..\\daxel\\.\\space.3d", C("/Daxel/Space.3D")},
      // An exact match wins; otherwise the first name in byte order.
      {"\\daxel\\a.txt", C("/Daxel/a.txt")},
      {"\\DAXEL\\A.TXT", C("/Daxel/A.TXT")},
      {"\\daxel\\A.txt", C("/Daxel/A.TXT")},
      // What does not exist is kept as written.
      {"\\daxel\\New.3d", C("/Daxel/New.3d")},
      {"\\NoDir\\Sub\\x", C("/NoDir/Sub/x")},
      {"c://windows", C("/windows")},
      {"d:", D("")},
      {"D:\\", D("")},
      {"d:\\windaxel\\", D("/WinDaxel")},
      // Host paths and relative names are not drive paths.
      {"/tmp/some\\file", "/tmp/some/file"},
      {"temp.$$$", "temp.$$$"},
      {"no\\such\\dir.txt", "no/such/dir.txt"},
      {"", ""},
  };
  // A name that does not resolve under a drive, such as "temp.$$$", only has its backslashes
  // turned into slashes.
  for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.dos), c.host) << c.dos;
}

// Relative names are matched component by component against the current directory, but the result
// stays relative; "." and ".." are kept as written, not resolved.
TEST_F(DosPaths, RelativeNamesMatchCaseInTheCurrentDirectory) {
  CurrentDirectoryGuard keep;
  WriteText(tree_.Path("Rel/File.txt"), "x");
  fs::current_path(tree_.Path());
  EXPECT_EQ(platform::HostPath("rel\\FILE.TXT"), "Rel/File.txt");
  EXPECT_EQ(platform::HostPath(".\\rel\\file.txt"), "./Rel/File.txt");
  EXPECT_EQ(platform::HostPath("..\\elsewhere"), "../elsewhere");
}

TEST_F(DosPaths, DosPathOpensTheSameFileAsItsHostPath) {
  for (const char* name : {"C:\\daxel\\SPACE.3d", "\\DAXEL\\space.3D"}) {
    std::FILE* f = platform::OpenFile(name, "rb");
    ASSERT_NE(f, nullptr) << name;
    char text[16] = {};
    // text is zeroed and holds 16 bytes, so the five bytes of "space" end in a terminator that
    // EXPECT_STREQ can rely on.
    EXPECT_EQ(std::fread(text, 1, sizeof text, f), 5u);
    EXPECT_STREQ(text, "space");
    std::fclose(f);
    EXPECT_TRUE(platform::FileIsReadable(name));
  }
  // A directory is not a readable file, even though it exists.
  EXPECT_FALSE(platform::FileIsReadable("c:\\daxel"));  // a directory
  EXPECT_FALSE(platform::FileIsReadable("c:\\daxel\\none.3d"));

  // Replacing the file through the DOS path writes into the existing file.
  std::FILE* f = platform::OpenFile("c:\\DAXEL\\space.3d", "wb");
  // "wb" with a different case finds the existing Space.3D and truncates it, so no "DAXEL" folder
  // is made beside "Daxel".
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(ReadText(C("/Daxel/Space.3D")), "new");
  EXPECT_FALSE(fs::exists(C("/DAXEL")));
}

TEST_F(DosPaths, CreatedFilesGetTheirDirectories) {
  // Existing folders are reused whatever their case; missing ones are made.
  std::FILE* f = platform::OpenFile("D:\\WINDAXEL\\New\\Deep\\f.3d", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // "WINDAXEL" resolves to the existing "WinDaxel", while "New" and "Deep" are made with the case
  // they were written in.
  EXPECT_TRUE(fs::is_regular_file(D("/WinDaxel/New/Deep/f.3d")));

  // The drive's own folder too.
  const EnvSetting drive_e("DAXEL_DRIVE_E", tree_.Path("media/e"));
  // Append mode creates the file, drive E's own folder "media/e" and the folder "x".
  f = platform::OpenFile("e:\\x\\y.txt", "a");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(fs::is_regular_file(tree_.Path("media/e/x/y.txt")));

  // Reading makes nothing.
  EXPECT_EQ(platform::OpenFile("d:\\nothere\\f.3d", "rb"), nullptr);
  // Opening for reading creates no folders, even when it fails.
  EXPECT_FALSE(fs::exists(D("/nothere")));

  // A rename's target is created; then the file is gone from its old place.
  EXPECT_TRUE(platform::RenameFile("d:\\windaxel\\new\\deep\\F.3D", "d:\\moved\\g.3d"));
  // The source "F.3D" is found as "f.3d", and the missing target folder "moved" is made.
  EXPECT_TRUE(fs::is_regular_file(D("/moved/g.3d")));
  EXPECT_TRUE(platform::RemoveFile("D:\\MOVED\\G.3D"));
  EXPECT_FALSE(fs::exists(D("/moved/g.3d")));
  // The file is already gone, so a second removal reports false.
  EXPECT_FALSE(platform::RemoveFile("D:\\MOVED\\G.3D"));
}

// A drive's folder comes from DAXEL_DRIVE_<letter> if set, otherwise from the program's default,
// otherwise from XDG_DATA_HOME under "daxel/drives/" plus the lower-case letter.
TEST(DriveFolders, EnvironmentThenProgramDefaultThenDataHome) {
  ScratchTree tree;
  const EnvSetting data("XDG_DATA_HOME", tree.Path("data"));
  // Unsetting the variable ensures the data-home fallback is the one in use.
  const EnvSetting unset("DAXEL_DRIVE_F", std::nullopt);
  EXPECT_EQ(platform::DriveFolder('F'), tree.Path("data/daxel/drives/f"));
  EXPECT_EQ(platform::HostPath("f:\\Setup\\x"), tree.Path("data/daxel/drives/f/Setup/x"));

  // The trailing slash is dropped, and 'f' and 'F' name the same drive.
  platform::SetDefaultDriveFolder('f', tree.Path("medium") + "/");
  EXPECT_EQ(platform::DriveFolder('f'), tree.Path("medium"));
  {
    const EnvSetting over("DAXEL_DRIVE_F", tree.Path("over"));
    // The environment variable wins over the program default while it is set.
    EXPECT_EQ(platform::DriveFolder('f'), tree.Path("over"));
  }
  // An empty folder clears the default, so the data home applies again.
  platform::SetDefaultDriveFolder('f', "");
  EXPECT_EQ(platform::DriveFolder('f'), tree.Path("data/daxel/drives/f"));

  // PathDrive gives the letter in lower case; a path with a root but no drive gives the current
  // drive 'c'; host paths and plain relative names give 0.
  EXPECT_EQ(platform::PathDrive("A:"), 'a');
  EXPECT_EQ(platform::PathDrive("\\daxel"), 'c');
  EXPECT_EQ(platform::PathDrive("/home"), 0);
  EXPECT_EQ(platform::PathDrive("temp.$$$"), 0);
}

TEST(SplitPath, GivesDriveDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    platform::PathParts parts;
  } cases[] = {
      {"d:\\graphics\\pov2TmpDaxel.pov", {"d:", "\\graphics\\", "pov2TmpDaxel", ".pov"}},
      {"/home/u/pic.gif", {"", "/home/u/", "pic", ".gif"}},
      {"wood", {"", "", "wood", ""}},
      {"a.b.tga", {"", "", "a.b", ".tga"}},
      {"c:", {"c:", "", "", ""}},
      {"\\dir.x\\file", {"", "\\dir.x\\", "file", ""}},
      {"c:..", {"c:", "..", "", ""}},
  };
  // Only the last dot starts the extension, as "a.b.tga" gives the name "a.b"; a dot inside a
  // folder name is left alone, and "c:.." keeps ".." as its directory.
  for (const Case& c : cases) {
    const platform::PathParts got = platform::SplitPath(c.path);
    EXPECT_EQ(got.drive, c.parts.drive) << c.path;
    EXPECT_EQ(got.dir, c.parts.dir) << c.path;
    EXPECT_EQ(got.name, c.parts.name) << c.path;
    EXPECT_EQ(got.ext, c.parts.ext) << c.path;
    EXPECT_EQ(got.drive + got.dir + got.name + got.ext, c.path);
  }
}

// Only the last component survives, after either kind of separator or a drive prefix; "." and ".."
// and a trailing separator leave nothing, so the result cannot climb out of a folder.
TEST(PlainName, NeverLeadsOutOfADirectory) {
  const std::pair<const char*, const char*> cases[] = {
      {"wood.gif", "wood.gif"},          {"..\\..\\evil.tga", "evil.tga"}, {"/etc/passwd", "passwd"},
      {"c:autoexec.bat", "autoexec.bat"}, {"d:\\pics\\sky.gif", "sky.gif"}, {"..", ""},
      {".", ""},                          {"dir/", ""},                     {"", ""},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(platform::PlainName(name), plain) << name;
}

}  // namespace
