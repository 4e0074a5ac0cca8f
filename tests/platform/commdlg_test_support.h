// A frame with a timer script and the switch to real dialogs, for the tests
// of the common dialogs and of printing.
#pragma once

#include <functional>

#include "owl/application.h"
#include "testing/desktop.h"
#include "winapi/modal.h"
#include "winapi/timers.h"

namespace commdlg_test {

// A top-level window whose WM_TIMER runs what the test puts in OnTick; the
// tick number counts from 1.
class TTickingFrame : public TWindow {
 public:
  TTickingFrame() : TWindow(nullptr, "frame") {
    Attr.Style |= WS_VISIBLE;
    Attr.X = 20;
    Attr.Y = 20;
    Attr.W = 400;
    Attr.H = 300;
  }
  std::function<void(int tick)> OnTick;
  int ticks = 0;
  void WMTimer(TMessage&) {
    ++ticks;
    if (OnTick) OnTick(ticks);
  }
  DECLARE_RESPONSE_TABLE(TTickingFrame);
};
// clang-format off
inline DEFINE_RESPONSE_TABLE(TTickingFrame, TWindow)
  EV_MESSAGE(WM_TIMER, WMTimer)
END_RESPONSE_TABLE;
// clang-format on

// The application that ExecDialog belongs to, with a ticking frame as its
// main window.
struct App {
  TApplication app{"commdlg", nullptr, nullptr, "", 1};
  TTickingFrame* frame = new TTickingFrame;
  App() {
    app.MainWindow = frame;
    frame->Create();
  }
};

// Puts the modal responder aside, so that the dialogs really show.
class RealDialogs {
 public:
  RealDialogs() : saved_(platform::SetModalInterceptor(nullptr)) {}
  ~RealDialogs() { platform::SetModalInterceptor(saved_); }
  RealDialogs(const RealDialogs&) = delete;
  RealDialogs& operator=(const RealDialogs&) = delete;

 private:
  platform::ModalInterceptor* saved_;
};

}  // namespace commdlg_test
