// File streams on POSIX descriptors with one large buffer each.
#include "owl/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "winapi/dos_paths.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// write() until everything is out or an error that is not an interruption.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (done == 0) return false;
    data += done;
    n -= std::size_t(done);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

// ---- ipstream ---------------------------------------------------------------

bool ipstream::Refill() {
  if (!Fill()) {
    setstate(eofbit | failbit);
    return false;
  }
  return true;
}

void ipstream::ReadSlow(std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    if (cur_ == end_ && !Refill()) {
      std::memset(data, 0, n);
      return;
    }
    const std::size_t take = std::min(n, std::size_t(end_ - cur_));
    std::memcpy(data, cur_, take);
    cur_ += take;
    data += take;
    n -= take;
  }
}

// ---- opstream ---------------------------------------------------------------

void opstream::WriteSlow(const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    if (cur_ == end_ && !Drain()) return;
    const std::size_t take = std::min(n, std::size_t(end_ - cur_));
    std::memcpy(cur_, data, take);
    cur_ += take;
    data += take;
    n -= take;
  }
}

// ---- ifpstream --------------------------------------------------------------

ifpstream::ifpstream() { setstate(badbit | failbit); }

ifpstream::ifpstream(const char* name) { open(name); }

ifpstream::~ifpstream() { close(); }

void ifpstream::open(const char* name) {
  close();
  clear();
  fd_ = ::open(platform::HostPath(name).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    close();
    setstate(badbit | failbit);
    return;
  }
  unbuffered_ = S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
  buffer_ = static_cast<std::uint8_t*>(std::malloc(kBufferSize));
  if (!buffer_) {
    close();
    setstate(badbit | failbit);
  }
}

void ifpstream::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::free(buffer_);
  buffer_ = nullptr;
  cur_ = end_ = nullptr;
  unbuffered_ = 0;
}

bool ifpstream::Fill() {
  if (fd_ < 0) return false;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_, kBufferSize);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      unbuffered_ = 0;
      return false;
    }
    cur_ = buffer_;
    end_ = buffer_ + got;
    unbuffered_ = unbuffered_ > std::uint64_t(got) ? unbuffered_ - std::uint64_t(got) : 0;
    return true;
  }
}

// ---- ofpstream --------------------------------------------------------------

ofpstream::ofpstream() { setstate(badbit | failbit); }

ofpstream::ofpstream(const char* name, platform::FileReplace how) { open(name, how); }

ofpstream::~ofpstream() { close(); }

void ofpstream::open(const char* name, platform::FileReplace how) {
  close();
  clear();
  target_ = platform::HostPath(name, true);
  if (how == platform::FileReplace::Atomic) {
    // The new file is made in the target's directory so that the final
    // rename never crosses file systems.
    std::string pattern = target_ + ".XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    if (fd_ >= 0) {
      temporary_ = pattern;
      // mkstemp makes the file readable by its owner only; give it the
      // permissions of the file it replaces, or those a plainly created file
      // would get.
      struct stat old {};
      if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd_, old.st_mode & 07777);
      } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
      }
    }
  } else {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  buffer_ = fd_ >= 0 ? static_cast<std::uint8_t*>(std::malloc(kBufferSize)) : nullptr;
  if (!buffer_) {
    Discard();
    setstate(badbit | failbit);
    return;
  }
  begin_ = cur_ = buffer_;
  end_ = buffer_ + kBufferSize;
}

bool ofpstream::Drain() {
  if (fd_ < 0 || fail()) {
    setstate(failbit);
    cur_ = end_ = begin_;  // nothing more is buffered after a failure
    return false;
  }
  const bool ok = WriteAll(fd_, begin_, std::size_t(cur_ - begin_));
  cur_ = begin_;
  if (!ok) {
    setstate(badbit | failbit);
    end_ = begin_;
  }
  return ok;
}

bool ofpstream::close() {
  if (fd_ < 0) {
    Discard();
    return false;
  }
  bool ok = !fail() && Drain();
  if (!temporary_.empty()) {
    ok = ok && ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    ok = ok && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    // Make the new directory entry durable too; a failure here loses nothing.
    if (ok) {
      const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
      temporary_.clear();
    }
  } else {
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
  }
  Discard();
  if (!ok) setstate(badbit | failbit);
  return ok;
}

void ofpstream::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  std::free(buffer_);
  buffer_ = begin_ = cur_ = end_ = nullptr;
}
