// Replacing a file through a temporary file beside it, or in place where a
// rename would lose what the file is.
#include "owl/file_replacement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bwcc/bwcc.h"
#include "winapi/window.h"
#include "winapi/write_all.h"

namespace platform {

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

thread_local std::string lastFailure;

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The end of the chain of symbolic links that starts at path: an existing
// file that is no link, or the name a dangling link points at.  0, or the
// errno that stopped the walk.
int ResolveLinks(const std::string& path, std::string& end) {
  std::string p = path;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      end = p;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      end = p;
      return 0;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), link, sizeof link);
    if (n < 0) return errno;
    if (std::size_t(n) >= sizeof link) return ENAMETOOLONG;
    const std::string to(link, std::size_t(n));
    p = to.front() == '/' ? to : DirectoryOf(p) + "/" + to;
  }
  return ELOOP;
}

// The permissions a plainly created file gets.
mode_t CreatedMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// 0 when the user may write the file, else why not.
int WriteDenied(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A temporary file that nobody holds locked is left from a save that did
// not finish; one we may not even open for writing is removed, so that a
// new one can take its name.
bool RemoveStale(const std::string& temporary) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat held {}, named {};
  const bool stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
                     ::lstat(temporary.c_str(), &named) == 0 && SameFile(held, named) &&
                     ::unlink(temporary.c_str()) == 0;
  ::close(fd);
  return stale;
}

}  // namespace

const std::string& LastFileFailure() { return lastFailure; }
void SetLastFileFailure(const std::string& failure) { lastFailure = failure; }
std::string WithLastFileFailure(const std::string& text) {
  return lastFailure.empty() ? text : text + "\n" + lastFailure;
}

bool FileReplacement::Fail(int error) { return Fail(std::strerror(error)); }

bool FileReplacement::Fail(const std::string& reason) {
  Abandon();
  failure_ = (target_.empty() ? std::string("(no name)") : target_) + ": " + reason;
  return false;
}

bool FileReplacement::Begin(const std::string& path) {
  Abandon();
  failure_.clear();
  target_ = path;
  inPlace_ = false;
  if (path.empty()) return Fail(ENOENT);

  // Step 1: the file itself, at the end of any links.
  if (const int error = ResolveLinks(path, target_)) return Fail(error);
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists && S_ISDIR(old.st_mode)) return Fail(EISDIR);
  const bool regular = exists && S_ISREG(old.st_mode);
  const int denied = regular ? WriteDenied(target_) : 0;
  const bool writable = regular && denied == 0;

  // Step 2: a read-only file is the user's to give up (on a read-only
  // disk there is nothing to ask).
  if (regular && ((old.st_mode & 0222) == 0 || denied == EACCES)) {
    const std::string question = "\n\n" + target_ + " is read-only.\nReplace it?";
    if (BWCCMessageBox(GetActiveWindow(), question.c_str(), "Read-only file",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return Fail("the file is read-only");
  }
  mode_ = regular ? old.st_mode & 07777 : CreatedMode();

  // Step 3: the temporary file, or the file in place where it cannot be
  // had or a rename would split the file's links.
  int error = 0;
  if (!OpenTemporary(error)) {
    if (error == EWOULDBLOCK) return Fail("another save of this file is under way");
    if (!writable) return Fail(error);
    return OpenInPlace();
  }
  if (regular && old.st_nlink > 1 && writable) return OpenInPlace();

  // Step 4: the old owner and group, or in place when the new file cannot
  // carry them.
  struct stat made {};
  if (regular && ::fstat(fd_, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(fd_, old.st_uid, old.st_gid) != 0 && writable)
    return OpenInPlace();
  // Otherwise a read-only file of someone else's that the user chose to
  // replace becomes the user's.
  return true;
}

bool FileReplacement::OpenTemporary(int& error) {
  const std::string temporary = DirectoryOf(target_) + "/." + NameOf(target_) + ".saving";
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = errno;
      if (error == EACCES && RemoveStale(temporary)) continue;
      return false;
    }
    // Held by a save that is running now.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error = errno == EINTR ? EWOULDBLOCK : errno;
      ::close(fd);
      return false;
    }
    // The name may have gone to another file between the open and the lock
    // (a save that just finished renamed it away).
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || ::lstat(temporary.c_str(), &named) != 0 || !SameFile(held, named)) {
      ::close(fd);
      continue;
    }
    if (!S_ISREG(held.st_mode)) {
      ::close(fd);
      error = EEXIST;
      return false;
    }
    // From here the name is ours: a stale file's bytes go.
    fd_ = fd;
    temporary_ = temporary;
    if (::ftruncate(fd, 0) != 0) {
      error = errno;
      Abandon();
      return false;
    }
    return true;
  }
  error = EWOULDBLOCK;
  return false;
}

bool FileReplacement::OpenInPlace() {
  Abandon();
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd_ < 0) return Fail(errno);
  inPlace_ = true;
  return true;
}

bool FileReplacement::Finish(const std::uint8_t* held, std::size_t size) {
  if (fd_ < 0) return failure_.empty() ? Fail(EBADF) : false;
  const bool done = inPlace_ ? FinishInPlace(held, size) : FinishRename();
  if (done) Abandon();
  return done;
}

bool FileReplacement::FinishRename() {
  if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) return Fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  // Make the new directory entry durable too; a failure here loses nothing.
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool FileReplacement::FinishInPlace(const std::uint8_t* held, std::size_t size) {
  // Room for every byte first: a full disk then leaves the old content.
  struct stat before {};
  if (::fstat(fd_, &before) != 0) return Fail(errno);
  if (size > 0) {
    const int error = ::posix_fallocate(fd_, 0, off_t(size));
    struct stat after {};
    if (error != 0 && ::fstat(fd_, &after) == 0 && after.st_size != before.st_size &&
        ::ftruncate(fd_, before.st_size) != 0)
      return Fail(std::string(std::strerror(error)) + "; the file could not be put back to its old length");
    if (error != 0) return Fail(error);
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0 || !WriteAll(fd_, held, size) || ::ftruncate(fd_, off_t(size)) != 0 ||
      ::fsync(fd_) != 0)
    return Fail(std::string(std::strerror(errno)) + "; the file was being rewritten in place and may be incomplete");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  return true;
}

void FileReplacement::Abandon() {
  // The name goes before the lock: no other save can take it in between.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  inPlace_ = false;
}

}  // namespace platform
