// Replacing a user's file (ofpstream's Atomic mode) with real files: links
// written through, hard links, mode, owner and group kept, the question
// before a read-only file goes, folders that cannot take a temporary file,
// a stale temporary file from a killed save, and the reasons of failures.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>

#include "owl/streams.h"
#include "paths_test_support.h"
#include "testing/modal_responder.h"
#include "winapi/message_box.h"

namespace {

namespace fs = std::filesystem;
using namespace paths_test;
using platform::testing::ModalResponder;

// Writes text as a save does; the stream's failure, empty on success.
std::string Save(const std::string& path, const std::string& text) {
  ofpstream os(path.c_str(), platform::FileReplace::Atomic);
  os.writeBytes(text.data(), text.size());
  if (os.close()) return {};
  EXPECT_EQ(platform::LastFileFailure(), os.failure());
  return os.failure().empty() ? "failed without a reason" : os.failure();
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// In a child: prints what went wrong and gives false.
bool Check(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "child: %s\n", what.c_str());
  return ok;
}

TEST(FileReplacement, WritesThroughLinksAndTheLinksStay) {
  ScratchTree tree;
  const std::string dir = tree.Path() + "/";
  WriteText(dir + "real.3d", "old");
  WriteText(dir + "sub/deep.3d", "old");
  const struct {
    const char* link;
    const char* to;      // as the link holds it
    const char* target;  // the file written, from dir
  } cases[] = {
      {"absolute.3d", nullptr, "real.3d"},        // to dir + "real.3d"
      {"relative.3d", "sub/deep.3d", "sub/deep.3d"},
      {"sub/up.3d", "../real.3d", "real.3d"},
      {"chain.3d", "relative.3d", "sub/deep.3d"},
      {"dangling.3d", "missing.3d", "missing.3d"},  // made where the link points
      {"sub/dangling.3d", "../new/../made.3d", "made.3d"},
  };
  fs::create_directories(dir + "new");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string to = c.to ? c.to : dir + "real.3d";
    fs::create_symlink(to, dir + c.link);
    const std::string text = std::string("through ") + c.link;
    EXPECT_EQ(Save(dir + c.link, text), "");
    EXPECT_TRUE(fs::is_symlink(dir + c.link));
    EXPECT_EQ(fs::read_symlink(dir + c.link).string(), to);
    EXPECT_EQ(ReadText(dir + c.target), text);
  }
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"absolute.3d", "chain.3d", "dangling.3d", "made.3d", "missing.3d",
                                                  "new", "real.3d", "relative.3d", "sub"}))
      << "no temporary file stays";

  // A loop of links is no file to write.
  fs::create_symlink("loop-b", dir + "loop-a");
  fs::create_symlink("loop-a", dir + "loop-b");
  EXPECT_EQ(Save(dir + "loop-a", "x"), dir + "loop-a: Too many levels of symbolic links");
}

TEST(FileReplacement, HardLinksStayOneFileWithModeOwnerAndGroup) {
  ScratchTree tree;
  const std::string a = tree.Path("a.3d"), b = tree.Path("b.3d");
  WriteText(a, std::string(5000, 'o'));
  fs::create_hard_link(a, b);
  const ino_t inode = Stat(a).st_ino;
  EXPECT_EQ(Save(a, "shorter"), "");
  EXPECT_EQ(ReadText(b), "shorter") << "cut to the new length";
  EXPECT_EQ(Stat(a).st_ino, inode);
  EXPECT_EQ(Stat(b).st_nlink, 2u);
  EXPECT_EQ(Save(b, std::string(9000, 'n')), "");
  EXPECT_EQ(ReadText(a), std::string(9000, 'n'));

  // Mode, owner and group come to the new file.
  const std::string mine = tree.Path("mine.3d");
  WriteText(mine, "old");
  ::chmod(mine.c_str(), 0640);
  Unprivileged::Give(mine);  // someone else's, where the tests may do that
  const ino_t before = Stat(mine).st_ino;
  EXPECT_EQ(Save(mine, "new"), "");
  const struct stat after = Stat(mine);
  EXPECT_NE(after.st_ino, before) << "a single link is replaced whole";
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, Unprivileged::Uid());
  EXPECT_EQ(after.st_gid, Unprivileged::Gid());
  EXPECT_EQ(ReadText(mine), "new");

  // A new file gets what a plainly created file gets.
  const std::string fresh = tree.Path("fresh.3d");
  EXPECT_EQ(Save(fresh, "x"), "");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(Stat(fresh).st_mode & 07777, 0666u & ~mask);
}

TEST(FileReplacement, AReadOnlyFileIsReplacedOnlyWhenTheUserSaysSo) {
  ScratchTree tree;
  const std::string path = tree.Path("locked.3d");
  WriteText(path, "old");
  ::chmod(path.c_str(), 0444);
  const std::string question = "\n\n" + path + " is read-only.\nReplace it?";
  // Enter (no answer queued) means No, and so does No.
  for (int answer : {0, IDNO}) {
    if (answer) ModalResponder::Get().AnswerMessageBox(answer);
    EXPECT_EQ(Save(path, "new"), path + ": the file is read-only");
    const auto boxes = ModalResponder::Get().TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, question);
    EXPECT_EQ(boxes[0].caption, "Read-only file");
    EXPECT_EQ(boxes[0].style, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(ReadText(path), "old");
  }
  ModalResponder::Get().AnswerMessageBox(IDYES);
  EXPECT_EQ(Save(path, "new"), "");
  EXPECT_EQ(ModalResponder::Get().TakeMessageBoxes().size(), 1u);
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(Stat(path).st_mode & 07777, 0444u) << "still read-only";
  EXPECT_EQ(Names(tree.Path()), std::vector<std::string>{"locked.3d"});
}

TEST(FileReplacement, AFolderThatTakesNoTemporaryFileGetsTheFileWrittenInPlace) {
  ScratchTree tree(Unprivileged::Home());
  const std::string dir = tree.Path("locked") + "/";
  WriteText(dir + "writable.3d", std::string(3000, 'o'));
  WriteText(dir + "readonly.3d", "old");
  ::chmod((dir + "readonly.3d").c_str(), 0444);
  for (const char* name : {"", "locked", "locked/writable.3d", "locked/readonly.3d"})
    Unprivileged::Give(tree.Path(name));
  ::chmod(dir.c_str(), 0555);
  const ino_t inode = Stat(dir + "writable.3d").st_ino;

  EXPECT_TRUE(Unprivileged::Run([&] {
    bool ok = Check(Save(dir + "writable.3d", "new") == "", "the writable file was not written");
    ok = Check(Save(dir + "new.3d", "x") == dir + "new.3d: Permission denied", "a new file was not refused") && ok;
    ModalResponder::Get().AnswerMessageBox(IDYES);
    ok = Check(Save(dir + "readonly.3d", "new") == dir + "readonly.3d: Permission denied",
               "the read-only file was not refused") && ok;
    return ok;
  }));
  EXPECT_EQ(ReadText(dir + "writable.3d"), "new");
  EXPECT_EQ(Stat(dir + "writable.3d").st_ino, inode);
  EXPECT_EQ(ReadText(dir + "readonly.3d"), "old");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"readonly.3d", "writable.3d"}));
  ::chmod(dir.c_str(), 0755);
}

TEST(FileReplacement, AFileWhoseOwnerANewFileCannotHaveIsWrittenInPlace) {
  if (!Unprivileged::Root()) GTEST_SKIP() << "needs a file of another user that this one may write";
  ScratchTree tree(Unprivileged::Home());
  const std::string dir = tree.Path() + "/";
  WriteText(dir + "shared.3d", std::string(100, 'o'));
  ::chmod((dir + "shared.3d").c_str(), 0666);  // root's, written by anyone
  Unprivileged::Give(tree.Path());
  const ino_t inode = Stat(dir + "shared.3d").st_ino;
  EXPECT_TRUE(Unprivileged::Run([&] { return Check(Save(dir + "shared.3d", "new") == "", "not written"); }));
  const struct stat after = Stat(dir + "shared.3d");
  EXPECT_EQ(after.st_ino, inode);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(ReadText(dir + "shared.3d"), "new");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"shared.3d"});
}

TEST(FileReplacement, AnInPlaceWriteWithoutRoomLeavesTheOldContent) {
  ScratchTree tree;
  const std::string path = tree.Path("linked.3d");
  WriteText(path, std::string(1000, 'o'));
  fs::create_hard_link(path, tree.Path("other.3d"));
  // The child may write no file larger than 64 KB, which is what a full
  // disk looks like to the writer.
  EXPECT_TRUE(Unprivileged::Run([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return Check(Save(path, std::string(200000, 'n')) == path + ": File too large", "the failure was not told");
  }, false));
  EXPECT_EQ(ReadText(path), std::string(1000, 'o'));
  EXPECT_EQ(Names(tree.Path()), (std::vector<std::string>{"linked.3d", "other.3d"}));
}

TEST(FileReplacement, TheNextSaveTakesOverAStaleTemporaryFileAndASecondAtOnceIsRefused) {
  ScratchTree tree(Unprivileged::Home());
  const std::string dir = tree.Path() + "/";
  const std::string path = dir + "drawing.3d", stale = dir + ".drawing.3d.saving";
  WriteText(path, "old");
  WriteText(stale, std::string(100000, 'k'));  // what a killed save leaves
  EXPECT_EQ(Save(path, "new"), "");
  EXPECT_EQ(ReadText(path), "new");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"drawing.3d"});

  // One that its user may not write any more goes too.
  WriteText(stale, "killed after its mode was set");
  ::chmod(stale.c_str(), 0444);
  for (const std::string& p : {tree.Path(), path, stale}) Unprivileged::Give(p);
  EXPECT_TRUE(Unprivileged::Run([&] { return Check(Save(path, "again") == "", "not written"); }));
  EXPECT_EQ(ReadText(path), "again");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"drawing.3d"});

  // A save under way holds its temporary file: a second one at the same
  // moment is refused and leaves the first to finish.
  ofpstream first(path.c_str(), platform::FileReplace::Atomic);
  first.writeBytes("first", 5);
  EXPECT_EQ(Save(path, "second"), path + ": another save of this file is under way");
  EXPECT_TRUE(first.close());
  EXPECT_EQ(ReadText(path), "first");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"drawing.3d"});
}

TEST(FileReplacement, FailuresNameTheFileAndTheSystemsReason) {
  ScratchTree tree;
  fs::create_directories(tree.Path("folder.3d"));
  const struct {
    std::string path;
    std::string failure;
  } cases[] = {
      {tree.Path("folder.3d"), tree.Path("folder.3d") + ": Is a directory"},
      {tree.Path("missing/x.3d"), tree.Path("missing/x.3d") + ": No such file or directory"},
      {"", "(no name): No such file or directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(Save(c.path, "x"), c.failure);
  EXPECT_EQ(Names(tree.Path()), std::vector<std::string>{"folder.3d"});

  // Direct writes tell theirs too.
  ofpstream direct(tree.Path("missing/y.3d").c_str());
  EXPECT_FALSE(direct.is_open());
  EXPECT_EQ(direct.failure(), tree.Path("missing/y.3d") + ": No such file or directory");
}

}  // namespace
