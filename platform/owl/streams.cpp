// File streams on POSIX descriptors with one large buffer each.
#include "owl/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "winapi/dos_paths.h"
#include "winapi/write_all.h"

namespace {

// One megabyte per stream, for reading and for writing alike.
constexpr std::size_t kBufferSize = 1 << 20;

}  // namespace

// ---- ipstream ---------------------------------------------------------------

bool ipstream::Refill() {
  // The source has no more bytes: eof and fail are set together, so a short read counts as a
  // failure.
  if (!Fill()) {
    setstate(eofbit | failbit);
    return false;
  }
  return true;
}

void ipstream::ReadSlow(std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    if (cur_ == end_ && !Refill()) {
      // The rest of the destination is zeroed, which is how a read past the end gives zeros.
      std::memset(data, 0, n);
      return;
    }
    // Copies in pieces no larger than what is left in the buffer, refilling between them.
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
    // After a failed drain the rest of the data is dropped; the stream's state already records the
    // failure.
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
  // Reopening starts from a good state, whatever the previous file left.
  clear();
  fd_ = ::open(platform::HostPath(name).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // A directory can be opened read-only on POSIX but not read as a stream, so it is refused like a
  // missing file.
  if (fd_ < 0 || fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    close();
    setstate(badbit | failbit);
    return;
  }
  // Only a regular file has a known size; for pipes and devices remaining() counts only what is
  // buffered.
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
    // Fill is reached only when the buffer is used up, so it refills from the buffer's start.
    const ssize_t got = ::read(fd_, buffer_, kBufferSize);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    // End of file and a read error both end the stream, and nothing unbuffered is counted any
    // more.
    if (got <= 0) {
      unbuffered_ = 0;
      return false;
    }
    cur_ = buffer_;
    end_ = buffer_ + got;
    // The subtraction stops at 0, so a file that grew after fstat cannot make the count wrap.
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
  failure_.clear();
  // The last recorded failure is cleared, so a failure of an earlier stream is not reported for
  // this one.
  platform::SetLastFileFailure({});
  target_ = platform::HostPath(name, true);
  atomic_ = how == platform::FileReplace::Atomic;
  if (atomic_) {
    if (!replacement_.Begin(target_)) {
      Failed(replacement_.Failure());
      Discard();
      return;
    }
    // When this descriptor is negative, Drain keeps the bytes in held_ until close hands them
    // over.
    fd_ = replacement_.Descriptor();
  } else {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      Failed(target_ + ": " + std::strerror(errno));
      Discard();
      return;
    }
  }
  buffer_ = static_cast<std::uint8_t*>(std::malloc(kBufferSize));
  if (!buffer_) {
    Failed(target_ + ": " + std::strerror(ENOMEM));
    Discard();
    return;
  }
  // open_ is set only after every step succeeded; each failure path above runs Discard and leaves
  // it false.
  open_ = true;
  begin_ = cur_ = buffer_;
  end_ = buffer_ + kBufferSize;
}

bool ofpstream::Drain() {
  // A closed or failed stream gets a zero-length buffer, so every later write comes straight back
  // here and fails without copying.
  if (!open_ || fail()) {
    setstate(failbit);
    cur_ = end_ = begin_;  // nothing more is buffered after a failure
    return false;
  }
  const std::size_t n = std::size_t(cur_ - begin_);
  bool ok = true;
  if (fd_ >= 0) {
    ok = platform::WriteAll(fd_, begin_, n);
  } else {
    try {
      // Out of memory while holding bytes is reported as ENOMEM, the same way as a failed write.
      held_.insert(held_.end(), begin_, cur_);
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      ok = false;
    }
  }
  cur_ = begin_;
  if (!ok) {
    Failed((atomic_ ? replacement_.Target() : target_) + ": " + std::strerror(errno));
    setstate(badbit | failbit);
    // No room is left in the buffer, so later writes return here and fail.
    end_ = begin_;
  }
  return ok;
}

bool ofpstream::close() {
  if (!open_) {
    Discard();
    return false;
  }
  // A stream that already failed is not drained, and close reports false.
  bool ok = !fail() && Drain();
  if (atomic_) {
    // held_ is empty when the bytes already went to the replacement's descriptor, so Finish gets
    // only held bytes.
    if (ok && !replacement_.Finish(held_.data(), held_.size())) {
      Failed(replacement_.Failure());
      ok = false;
    }
    fd_ = -1;  // the replacement's, closed by it
  } else if (::close(std::exchange(fd_, -1)) != 0 && ok) {
    Failed(target_ + ": " + std::strerror(errno));
    ok = false;
  }
  // Runs on both outcomes, so the stream is closed either way; a second close finds open_ false
  // and returns false.
  Discard();
  if (!ok) setstate(badbit | failbit);
  return ok;
}

void ofpstream::Failed(const std::string& failure) {
  if (!failure_.empty()) return;  // the first cause is the one to tell
  failure_ = failure;
  platform::SetLastFileFailure(failure);
}

void ofpstream::Discard() {
  // An Atomic descriptor belongs to the replacement, so only a direct one is closed here.
  if (!atomic_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  replacement_.Abandon();
  open_ = false;
  std::free(buffer_);
  buffer_ = begin_ = cur_ = end_ = nullptr;
  // Swapping with an empty vector releases held_'s storage as well as its contents.
  std::vector<std::uint8_t>().swap(held_);
}
