// Claims on file names: one holder at a time, whichever way the path is
// spelt and whichever process asks; gone with a holder that ends; lent to a
// started program for as long as it runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "winapi/file_claims.h"
#include "winapi/processes.h"
#include "winapi/show_commands.h"

namespace {

namespace fs = std::filesystem;
using platform::FileClaim;

// A folder of this run's own: a program a run before lent a claim to may
// still hold it.
fs::path Folder(const char* name) {
  const fs::path folder = fs::current_path() / "claims" / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::remove(folder.string() + "-link");
  fs::create_directories(folder);
  return folder;
}

TEST(FileClaims, OneHolderAtATimeHoweverThePathIsSpelt) {
  const fs::path folder = Folder("spelling");
  const fs::path link = folder.string() + "-link";
  fs::create_directory_symlink(folder, link);
  const std::string file = (folder / "temp.cut").string();
  std::optional<FileClaim> first = FileClaim::Take(file);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Path(), file);
  const fs::path cwd = fs::current_path();
  fs::current_path(folder);
  for (const std::string& other : {file, std::string("temp.cut"), std::string("./sub/../temp.cut"),
                                   (link / "temp.cut").string()})
    EXPECT_FALSE(FileClaim::Take(other)) << other;
  // Another name in the same folder is free; the file itself need not exist.
  EXPECT_TRUE(FileClaim::Take("temp.$$$"));
  EXPECT_FALSE(fs::exists(folder / "temp.cut"));
  // A claim moved keeps holding; one ended frees the name.
  FileClaim moved = std::move(*first);
  first.reset();
  EXPECT_FALSE(FileClaim::Take("temp.cut"));
  { FileClaim gone = std::move(moved); }
  EXPECT_TRUE(FileClaim::Take("temp.cut"));
  fs::current_path(cwd);
}

// The lock files of the claims on files of this name.
std::vector<fs::path> LockFiles(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const fs::path folder = runtime && *runtime ? fs::path(runtime) / "daxel-claims"
                                              : fs::path("/tmp/daxel-claims-" + std::to_string(getuid()));
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().ends_with("-" + name + ".lock")) found.push_back(e.path());
  return found;
}

TEST(FileClaims, AClaimThatEndsLeavesNoLockFileBehind) {
  const std::string name = "lock-" + std::to_string(getpid()) + ".cut";
  const std::string file = (Folder("tidy") / name).string();
  {
    const auto claim = FileClaim::Take(file);
    ASSERT_TRUE(claim);
    EXPECT_EQ(LockFiles(name).size(), 1u);
  }
  EXPECT_TRUE(LockFiles(name).empty());
  // Taken again at once, and again after that: the name is never held twice.
  auto first = FileClaim::Take(file);
  ASSERT_TRUE(first);
  EXPECT_FALSE(FileClaim::Take(file));
  first.reset();
  EXPECT_TRUE(FileClaim::Take(file));
}

TEST(FileClaims, AnotherProcessHoldsItUntilItEnds) {
  const std::string file = (Folder("process") / "temp.$$$").string();
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto claim = FileClaim::Take(file);
    const char answer = claim ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    char done;
    (void)!read(release[0], &done, 1);
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(FileClaim::Take(file));
  // The child ends without letting go: its claim ends with it.
  ASSERT_EQ(write(release[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(FileClaim::Take(file));
  for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

// Whether a claim on file can be taken within a second.  A program being
// started holds every descriptor of its starter for a moment after the
// starter goes on, until its exec closes those marked close-on-exec.
bool TakenSoon(const std::string& file) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  do {
    if (FileClaim::Take(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

TEST(FileClaims, AStartedProgramKeepsALentClaimWhileItRuns) {
  const std::string file = (Folder("lent") / "temp.$$$").string();
  setenv("DAXEL_TEST_MODE", "linger", 1);
  setenv("DAXEL_TEST_LINGER_MS", "1500", 1);
  // A program started outside a lending does not hold the claim.
  UINT started = 0;
  {
    const std::optional<FileClaim> claim = FileClaim::Take(file);
    ASSERT_TRUE(claim);
    started = WinExec(DAXEL_EXEC_RECORDER, SW_SHOW);
    ASSERT_GT(started, 32u);
  }
  EXPECT_TRUE(TakenSoon(file));
  EXPECT_TRUE(platform::ProgramIsRunning(started));
  // One started inside a lending holds it after the claimant lets go.
  {
    std::optional<FileClaim> claim = FileClaim::Take(file);
    ASSERT_TRUE(claim);
    FileClaim::Lending lending(*claim);
    started = WinExec(DAXEL_EXEC_RECORDER, SW_SHOW);
    ASSERT_GT(started, 32u);
  }
  EXPECT_TRUE(platform::ProgramIsRunning(started));
  EXPECT_FALSE(FileClaim::Take(file));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (platform::ProgramIsRunning(started) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(TakenSoon(file));
  unsetenv("DAXEL_TEST_MODE");
  unsetenv("DAXEL_TEST_LINGER_MS");
}

}  // namespace
