// A stand-in for a program of the suite, started by the process tests.
//
// Environment: DAXEL_TEST_RECORD (file to write: "argv0=", one "arg=" line
// per argument, "ready_fd=" the readiness variable or "none"),
// DAXEL_TEST_DELAY_MS (wait before signalling), DAXEL_TEST_MODE ("signal",
// the default; "exit": end without signalling; "linger": signal, then stay
// DAXEL_TEST_LINGER_MS).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "winapi/ready_signal.h"

namespace {

long Number(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* record = std::getenv("DAXEL_TEST_RECORD")) {
    const std::string partial = std::string(record) + ".partial";
    if (std::FILE* out = std::fopen(partial.c_str(), "w")) {
      std::fprintf(out, "argv0=%s\n", argv[0]);
      for (int i = 1; i < argc; ++i) std::fprintf(out, "arg=%s\n", argv[i]);
      const char* ready = std::getenv(platform::kReadyFdVariable);
      std::fprintf(out, "ready_fd=%s\n", ready ? ready : "none");
      std::fclose(out);
      std::rename(partial.c_str(), record);
    }
  }
  usleep(useconds_t(Number("DAXEL_TEST_DELAY_MS") * 1000));
  const char* mode = std::getenv("DAXEL_TEST_MODE");
  const std::string how = mode ? mode : "signal";
  if (how == "exit") return 0;
  platform::SignalReadyToStarter();
  if (how == "linger") usleep(useconds_t(Number("DAXEL_TEST_LINGER_MS") * 1000));
  return 0;
}
