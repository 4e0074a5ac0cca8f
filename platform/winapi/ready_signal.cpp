#include "winapi/ready_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

// The mark itself (the section's name is kSuiteMarkSection).
[[gnu::used, gnu::section(".daxel_suite")]] const char kSuiteMark[] = "a program of the daxel suite";

namespace {

// The pipe's descriptor, or -1 when this program was not started by the
// suite's WinExec.
int ReadyDescriptor() {
  const char* text = std::getenv(kReadyFdVariable);
  if (!text || !*text) return -1;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  if (*end != '\0' || fd < 3 || fd > 1 << 20) return -1;
  return int(fd);
}

// Programs that this one starts before it is ready must not hold its pipe
// open: that would keep its starter waiting after this program has ended.
const bool kPipeKeptToSelf = [] {
  const int fd = ReadyDescriptor();
  if (fd >= 0) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  return true;
}();

}  // namespace

void SignalReadyToStarter() {
  static bool done = false;
  if (done) return;
  done = true;
  const int fd = ReadyDescriptor();
  unsetenv(kReadyFdVariable);  // programs this one starts get a pipe of their own
  if (fd < 0) return;
  const char byte = 1;
  while (::write(fd, &byte, 1) < 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace platform
