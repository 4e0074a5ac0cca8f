// Claims on file names: flock() on a lock file per claimed path in the
// user's runtime folder.
#include "winapi/file_claims.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "winapi/dos_paths.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Descriptors lent to started programs sit above the few numbers WinExec
// gives a started program's own pipes.
constexpr int kLentFdFloor = 10;

std::string ClaimFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime && *runtime ? std::string(runtime) + "/daxel-claims"
                                           : "/tmp/daxel-claims-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

// The claimed file's absolute path, its folder's links resolved, so that
// every way of naming one file claims the same lock.
std::string AbsolutePath(std::string_view path) {
  std::error_code error;
  fs::path host = fs::absolute(fs::path(HostPath(path)), error).lexically_normal();
  const fs::path folder = fs::weakly_canonical(host.parent_path(), error);
  if (!error) host = folder / host.filename();
  return host.string();
}

// The lock file's name: a hash of the whole path, for uniqueness, and the
// file's own name, for whoever looks into the folder.
std::string LockName(const std::string& absolute) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : absolute) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  std::string name = fs::path(absolute).filename().string().substr(0, 64);
  for (char& c : name)
    if (c == '/' || static_cast<unsigned char>(c) < 32) c = '_';
  return std::string(hex) + "-" + name + ".lock";
}

}  // namespace

std::optional<FileClaim> FileClaim::Take(std::string_view path) {
  const std::string lock = ClaimFolder() + "/" + LockName(AbsolutePath(path));
  for (;;) {
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return FileClaim(std::string(path), -1, {});
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      ::close(fd);
      return std::nullopt;
    }
    // A holder that let go may have removed the file between our open and
    // our lock: the lock is good only on the file that bears the name.
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::stat(lock.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return FileClaim(std::string(path), fd, lock);
    ::close(fd);
  }
}

FileClaim::FileClaim(FileClaim&& other) noexcept
    : path_(std::move(other.path_)),
      lockFile_(std::move(other.lockFile_)),
      fd_(std::exchange(other.fd_, -1)),
      lent_(other.lent_) {}

FileClaim& FileClaim::operator=(FileClaim&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    lockFile_ = std::move(other.lockFile_);
    fd_ = std::exchange(other.fd_, -1);
    lent_ = other.lent_;
  }
  return *this;
}

FileClaim::~FileClaim() { Release(); }

// Closing the last descriptor of the lock file ends the claim.  The file
// goes first, unless a program was lent the claim: it may still hold it.
void FileClaim::Release() {
  if (fd_ < 0) return;
  if (!lent_) ::unlink(lockFile_.c_str());
  ::close(fd_);
  fd_ = -1;
}

FileClaim::Lending::Lending(FileClaim& claim) {
  if (claim.fd_ < 0) return;
  claim.lent_ = true;
  lent_ = ::fcntl(claim.fd_, F_DUPFD, kLentFdFloor);
}

FileClaim::Lending::~Lending() {
  if (lent_ >= 0) ::close(lent_);
}

}  // namespace platform
