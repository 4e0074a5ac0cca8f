// A dialog that holds one DDE conversation as a client: it opens it with a
// broadcast, keeps the first server that answers, and ends it from either
// side.
#pragma once

#include "owl/dialog.h"

namespace installer {

// How long a closing client waits for the server's WM_DDE_TERMINATE.
constexpr DWORD kTerminateWaitMs = 3000;

class TDDEClient : public TDialog {
 public:
  TDDEClient(TWindowsObject* parent, LPCSTR name);

  HWND Server = nullptr;  // the server of the conversation; 0 when there is none
  WORD Pending = 0;       // WM_DDE_INITIATE while initiating, else 0

  // Opens the conversation; without an answer, says so in a message box
  // and goes on without one.
  void InitiateDDE(LPCSTR application, LPCSTR topic);
  // Forgets the server and tells it, if it is still there.
  void TerminateDDE();
  // TerminateDDE, then up to kTerminateWaitMs for the server's answer,
  // the whole time when there was no server to answer.
  void EndConversation();

  void WMDDEAck(TMessage& msg);
  void WMDDETerminate(TMessage& msg);
  // Ends the conversation and closes, when the dialog may close; a close
  // that would be refused keeps the conversation.
  void WMClose(TMessage& msg) override;
  LPSTR GetClassName() override;

  DECLARE_RESPONSE_TABLE(TDDEClient);
};

}  // namespace installer
