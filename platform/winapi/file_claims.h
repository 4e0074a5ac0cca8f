// Claims on file names, so that two programs working in one directory never
// rewrite or delete each other's files of a fixed name ("temp.cut",
// "temp.$$$").
//
// A claim is an advisory lock that one holder has at a time.  It lives in a
// lock file of the user's runtime folder ($XDG_RUNTIME_DIR/daxel-claims, or
// /tmp/daxel-claims-<uid> without one), named after the claimed file's
// absolute host path, so nothing appears beside the claimed file itself.
// The lock is flock()'s: it belongs to the open lock file, so a second claim
// on the same name fails whether it comes from another process or from this
// one, and it ends when its holder ends, however that happens (a crashed
// program leaves no stale claim).  A claim that ends removes its lock file,
// unless it was lent.
//
// A claim can be lent to the programs that WinExec starts while a
// FileClaim::Lending lives: each of them then holds the claim as well, until
// it ends, so a file handed to a program stays claimed while that program
// may still read it, even after the claimant itself has ended.
//
// Implements: platform::FileClaim (Take, Lending).
// Leaves out: mandatory locking (a program that does not ask can still write
//   the file), claims on network file systems whose flock is local only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileClaim {
 public:
  // Claims path (a DOS or host path, as the file functions take it); none
  // when another claim holds it.  Where no lock file can be made at all (no
  // runtime folder to write in), the claim holds nothing and guards nothing:
  // the name is used as if claims did not exist.
  static std::optional<FileClaim> Take(std::string_view path);

  FileClaim(FileClaim&& other) noexcept;
  FileClaim& operator=(FileClaim&& other) noexcept;
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;
  ~FileClaim();

  // The path as it was claimed.
  const std::string& Path() const { return path_; }

  // While one lives, the programs WinExec starts inherit the claim.
  class Lending {
   public:
    Lending() = default;  // lends nothing
    explicit Lending(FileClaim& claim);
    ~Lending();
    Lending(const Lending&) = delete;
    Lending& operator=(const Lending&) = delete;

   private:
    int lent_ = -1;  // a descriptor of the lock file that is not closed on exec
  };

 private:
  FileClaim(std::string path, int fd, std::string lockFile)
      : path_(std::move(path)), lockFile_(std::move(lockFile)), fd_(fd) {}
  void Release();

  std::string path_;
  std::string lockFile_;
  int fd_ = -1;
  bool lent_ = false;  // a started program may hold it too
};

}  // namespace platform
