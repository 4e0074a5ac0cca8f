// The main of every test program: headless Qt, "C" numerics, the modal
// responder in place, the virtual clock and the fixed screen
// (testing/desktop.h), and a check after each test that it looked at every
// box it caused.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "testing/desktop.h"
#include "testing/modal_responder.h"
#include "winapi/host.h"

namespace {

class ModalLeftoverCheck : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { platform::testing::ModalResponder::Get().Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override {
    auto& responder = platform::testing::ModalResponder::Get();
    const std::string left = responder.Leftovers();
    if (!left.empty()) ADD_FAILURE() << "The test left modal boxes unchecked:\n" << left;
    responder.Reset();
    platform::testing::CleanUpAfterTest();
  }
};

}  // namespace

int main(int argc, char** argv) {
  // A test run under Xvfb sets the platform itself; everything else is
  // headless.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LC_NUMERIC", "C", 1);
  // The drives and the Windows directory live under the data home: each test
  // program gets its own, beside its working folder, so that programs run at
  // the same time (a test and its run on a virtual display) never share a
  // daxel.ini or a drive's files.
  if (char* here = getcwd(nullptr, 0)) {
    setenv("XDG_DATA_HOME", (std::string(here) + "/data-home").c_str(), 1);
    std::free(here);
  }
  std::setlocale(LC_ALL, "C");
  ::testing::InitGoogleTest(&argc, argv);
  platform::InitHost(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  platform::SetModalInterceptor(&platform::testing::ModalResponder::Get());
  platform::testing::UseTestDesktop();

  // Failures raised by a listener must come before the listener that prints
  // the results.
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new ModalLeftoverCheck);
  listeners.Append(printer);
  return RUN_ALL_TESTS();
}
