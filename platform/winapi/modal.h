// The layer's single door to everything modal that a program shows.
//
// Every message box (and, with the dialog layer, every common dialog and
// dialog template run) passes through the current ModalInterceptor before
// anything appears on screen.  The real backend shows the box; the test
// support installs a responder that logs the request and answers it at once,
// so nothing modal ever blocks a test.
#pragma once

#include <string>

#include "winapi/types.h"

namespace platform {

enum class MessageBoxKind { Plain, Bwcc };

struct MessageBoxRequest {
  MessageBoxKind kind;
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

class ModalInterceptor {
 public:
  virtual ~ModalInterceptor() = default;
  // Returns the id of the button that answers the box (IDOK, IDYES, ...).
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
};

// Installs an interceptor (nullptr: the real backend) and returns the one it
// replaces.
ModalInterceptor* SetModalInterceptor(ModalInterceptor* interceptor);
ModalInterceptor* CurrentModalInterceptor();

}  // namespace platform
