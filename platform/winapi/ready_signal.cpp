#include "winapi/ready_signal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

void SignalReadyToStarter() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* text = std::getenv(kReadyFdVariable);
  if (!text || !*text) return;
  char* end = nullptr;
  const long fd = std::strtol(text, &end, 10);
  unsetenv(kReadyFdVariable);  // programs this one starts get a pipe of their own
  if (*end != '\0' || fd < 3) return;
  const char byte = 1;
  while (::write(int(fd), &byte, 1) < 0 && errno == EINTR) {
  }
  ::close(int(fd));
}

}  // namespace platform
