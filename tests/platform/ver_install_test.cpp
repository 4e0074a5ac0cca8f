// VerInstallFile: expanding and copying into a target directory through the
// drive mapping, what a failure leaves, programs' modes, and that nothing
// but the target changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "paths_test_support.h"
#include "szdd_compressor.h"
#include "winapi/ver.h"

namespace {

namespace fs = std::filesystem;
using namespace paths_test;  // scratch trees, settings, whole-file texts

// Builds the compressed text of a source file. The missing argument is the letter that the final
// underscore of the source name stands for, as the fixture pairs it: 'i' for readme.wr_ →
// readme.wri and 'e' for the .ex_ programs.
std::string Compressed(const std::string& text, char missing) {
  const auto bytes =
      tools::medium::CompressSzdd(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), missing);
  return std::string(bytes.begin(), bytes.end());
}

// Everything below a folder, as names relative to it.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  // recursive_directory_iterator visits entries in no fixed order, so the names are sorted before
  // tests compare whole listings. Folders appear as entries of their own, such as "WinDaxel"
  // beside "WinDaxel/bwcc.dll".
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

class VerInstall : public ::testing::Test {
 protected:
  // tree is declared before driveA and driveC, so it is built first and tree.Path is usable here.
  // Reordering those members would hand the settings an unbuilt tree.
  VerInstall() : driveA("DAXEL_DRIVE_A", tree.Path("disk")), driveC("DAXEL_DRIVE_C", tree.Path("c")) {
    fs::create_directories(tree.Path("c/WinDaxel"));
    WriteText(tree.Path("disk/readme.wr_"), Compressed("Read me first.\n", 'i'));
    WriteText(tree.Path("disk/bwcc.dll"), "not compressed");
    // The string is split after "\x7f" because a hex escape takes every following hex digit, and
    // "\x7fE" would read 'E' as part of it. This file and the #! script are the two programs the
    // mode test expects to become executable.
    WriteText(tree.Path("disk/trace.ex_"), Compressed("\x7f" "ELF and the rest of a program", 'e'));
    WriteText(tree.Path("disk/tool.ex_"), Compressed("#!/bin/sh\necho a script\n", 'e'));
  }
  DWORD Install(const char* source, const char* target, const char* targetDir = "C:\\WinDaxel") {
    // The buffer starts non-empty and its length starts at the full size, so the two checks below
    // prove that every call clears the name and zeroes the length. That holds on success and on
    // each failure alike.
    char temporary[1000] = "left over";
    UINT length = sizeof temporary;
    const DWORD result =
        VerInstallFile(VIFF_FORCEINSTALL, source, target, "a:", targetDir, "c://windows", temporary, &length);
    EXPECT_STREQ(temporary, "") << "no temporary file is ever left to name";
    EXPECT_EQ(length, 0u);
    return result;
  }
  std::string Installed(const std::string& name) { return ReadText(tree.Path("c/WinDaxel/" + name)); }

  ScratchTree tree;
  EnvSetting driveA, driveC;
};

TEST_F(VerInstall, ExpandsCompressedFilesAndCopiesOthersAsTheyAre) {
  EXPECT_EQ(Install("readme.wr_", "readme.wri"), 0u);
  WriteText(tree.Path("disk/empty.txt"), "");
  EXPECT_EQ(Install("empty.txt", "empty.txt"), 0u) << "an empty file whose name says nothing is copied";
  // The disk holds bwcc.dll in lower case and the target directory is spelled in lower case. The
  // call succeeds only if both are matched without regard to case.
  EXPECT_EQ(Install("BWCC.DLL", "bwcc.dll", "c:\\windaxel"), 0u) << "names are matched without regard to case";
  EXPECT_EQ(Installed("readme.wri"), "Read me first.\n");
  EXPECT_EQ(Installed("bwcc.dll"), "not compressed");
  EXPECT_EQ(Installed("empty.txt"), "");
  EXPECT_EQ(Listing(tree.Path("c")),
            (std::vector<std::string>{"WinDaxel", "WinDaxel/bwcc.dll", "WinDaxel/empty.txt", "WinDaxel/readme.wri"}))
      << "nothing else is written, no temporary file stays, the \"current version\" folder is not made";
}

TEST_F(VerInstall, ProgramsAreExecutableAndOtherFilesAreNot) {
  struct Case {
    const char* source;
    const char* target;
    bool program;
  } const cases[] = {{"trace.ex_", "trace.exe", true}, {"tool.ex_", "tool.exe", true}, {"readme.wr_", "readme.wri", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_EQ(Install(c.source, c.target), 0u);
    const fs::perms perms = fs::status(tree.Path(std::string("c/WinDaxel/") + c.target)).permissions();
    // Only the owner's execute bit is checked. The readme case proves that a non-program gets no
    // such bit.
    EXPECT_EQ((perms & fs::perms::owner_exec) != fs::perms::none, c.program);
  }
}

TEST_F(VerInstall, ReplacesAnExistingTargetWhole) {
  // The old file is far longer than the new one. An exact match afterwards therefore shows that no
  // tail of the old contents survives, which would happen if the file were overwritten in place.
  WriteText(tree.Path("c/WinDaxel/readme.wri"), std::string(10000, 'o'));
  WriteText(tree.Path("c/WinDaxel/mine.txt"), "kept");
  EXPECT_EQ(Install("readme.wr_", "readme.wri"), 0u);
  EXPECT_EQ(Installed("readme.wri"), "Read me first.\n");
  EXPECT_EQ(Installed("mine.txt"), "kept");
}

TEST_F(VerInstall, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile) {
  const std::string good = Compressed(std::string(3000, 'g') + "and more", 'i');
  // Dropping only the last byte leaves the header intact, so the failure must come from the
  // truncated data.
  WriteText(tree.Path("disk/short.wr_"), good.substr(0, good.size() - 1));
  std::string damaged = good;
  damaged[8] = 'Q';  // an unknown mode
  WriteText(tree.Path("disk/damaged.wr_"), damaged);
  fs::create_directories(tree.Path("disk/folder.wr_"));
  // Compressed by their names, but holding no whole header.
  WriteText(tree.Path("disk/empty.wr_"), "");
  WriteText(tree.Path("disk/magic.wr_"), good.substr(0, 6));
  WriteText(tree.Path("disk/header.wr_"), good.substr(0, 12));
  WriteText(tree.Path("disk/plain.wr_"), "no magic at all");
  struct Case {
    const char* source;
    const char* target;
    const char* targetDir;
    DWORD expected;
  } const cases[] = {
      {"missing.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"short.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"damaged.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"folder.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"empty.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"magic.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"header.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"plain.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
      {"readme.wr_", "readme.wri", "C:\\NoSuchDirectory", VIF_CANNOTCREATE},
      {"readme.wr_", "..\\readme.wri", "C:\\WinDaxel", VIF_CANNOTCREATE},
      {"..\\disk\\readme.wr_", "readme.wri", "C:\\WinDaxel", VIF_CANNOTREADSRC},
  };
  // The old target and the sub folder are written after the sources. Each case then checks that
  // the old target is untouched and that the listing is unchanged, so no temporary or partial file
  // remains. The cases include a target name and a source name that climb out of their directory
  // with "..".
  WriteText(tree.Path("c/WinDaxel/readme.wri"), "the old one");
  fs::create_directories(tree.Path("c/WinDaxel/sub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.targetDir + "\\" + c.target);
    EXPECT_EQ(Install(c.source, c.target, c.targetDir), c.expected);
    EXPECT_EQ(Installed("readme.wri"), "the old one");
    EXPECT_EQ(Listing(tree.Path("c")), (std::vector<std::string>{"WinDaxel", "WinDaxel/readme.wri", "WinDaxel/sub"}));
  }
  // A target that is a directory cannot be replaced by the new file.
  EXPECT_EQ(Install("readme.wr_", "sub"), VIF_CANNOTRENAME);
  EXPECT_TRUE(fs::is_directory(tree.Path("c/WinDaxel/sub")));
  EXPECT_EQ(Listing(tree.Path("c")), (std::vector<std::string>{"WinDaxel", "WinDaxel/readme.wri", "WinDaxel/sub"}));
}

TEST_F(VerInstall, NeverChangesTheSourceWhenTheTargetIsTheDisk) {
  const std::string before = ReadText(tree.Path("disk/readme.wr_"));
  // Source and target directory are the same here. The plain file is already in place and
  // succeeds, while the compressed one differs only in case and is refused.
  EXPECT_EQ(Install("bwcc.dll", "bwcc.dll", "a:"), 0u) << "a plain file onto itself is in place already";
  EXPECT_EQ(Install("readme.wr_", "README.WR_", "a:"), VIF_CANNOTDELETE) << "a compressed file onto itself";
  EXPECT_EQ(ReadText(tree.Path("disk/readme.wr_")), before);
  EXPECT_EQ(ReadText(tree.Path("disk/bwcc.dll")), "not compressed");
  // "A:\\" with a trailing separator names the same directory as "a:". The expanded file is
  // written beside its source.
  EXPECT_EQ(Install("readme.wr_", "readme.wri", "A:\\"), 0u) << "expanding beside the source is fine";
  EXPECT_EQ(ReadText(tree.Path("disk/readme.wri")), "Read me first.\n");
  EXPECT_EQ(ReadText(tree.Path("disk/readme.wr_")), before);
}

}  // namespace
