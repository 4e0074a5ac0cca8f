// The DDE conversation of a client dialog.
#include "installer/dde_client.h"

#include "winapi/dde.h"
#include "winapi/atoms.h"
#include "winapi/global_memory.h"
#include "winapi/message_box.h"
#include "winapi/timers.h"

namespace installer {

TDDEClient::TDDEClient(TWindowsObject* parent, LPCSTR name) : TDialog(parent, name) {}

LPSTR TDDEClient::GetClassName() { return const_cast<LPSTR>("DDEClient"); }

// Pending is set first so that WMDDEAck takes each answer as a reply to this initiate. SendMessage
// to HWND_BROADCAST returns only after every top-level window has handled the message, and a
// server's WM_DDE_ACK arrives inside that call. So Server is already known when the check at the
// end runs.
void TDDEClient::InitiateDDE(LPCSTR application, LPCSTR topic) {
  Pending = WM_DDE_INITIATE;
  const ATOM applicationAtom = GlobalAddAtom(application);
  const ATOM topicAtom = GlobalAddAtom(topic);
  // Every server answers inside this call.
  SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(HWindow), MAKELPARAM(applicationAtom, topicAtom));
  GlobalDeleteAtom(applicationAtom);
  GlobalDeleteAtom(topicAtom);
  Pending = 0;
  if (!Server) MessageBox(HWindow, "Cannot establish DDE link to DDE Server.", "Error", MB_ICONEXCLAMATION);
}

void TDDEClient::WMDDEAck(TMessage& msg) {
  if (Pending != WM_DDE_INITIATE) {
    // A late answer to a command, which nobody waits for.
    FreeDDElParam(WM_DDE_ACK, msg.LParam);
    return;
  }
  const HWND answering = reinterpret_cast<HWND>(msg.WParam);
  // The first server to answer stays the server of the conversation.
  if (!Server) Server = answering;
  else PostMessage(answering, WM_DDE_TERMINATE, WPARAM(HWindow), 0);
  // The acknowledgement carries the application atom in the low word of lParam and the topic atom
  // in the high word. The client deletes both, for the kept server and for the refused ones alike.
  GlobalDeleteAtom(LOWORD(msg.LParam));
  GlobalDeleteAtom(HIWORD(msg.LParam));
}

// A terminate from any window other than the kept server is ignored. This includes replies from
// the extra servers that WMDDEAck turned away.
void TDDEClient::WMDDETerminate(TMessage& msg) {
  if (reinterpret_cast<HWND>(msg.WParam) == Server) TerminateDDE();
}

// Server is cleared before posting, so the server's answering WM_DDE_TERMINATE no longer matches
// in WMDDETerminate and is not answered again. IsWindow keeps the code from posting to a server
// window that is already gone.
void TDDEClient::TerminateDDE() {
  const HWND old = Server;
  Server = nullptr;
  if (old && IsWindow(old)) PostMessage(old, WM_DDE_TERMINATE, WPARAM(HWindow), 0);
}

void TDDEClient::EndConversation() {
  TerminateDDE();
  const DWORD start = GetCurrentTime();
  MSG msg;
  // This is a busy poll that removes only this window's WM_DDE_TERMINATE, and it stops at the
  // first one. The removed message is never dispatched. The unsigned subtraction keeps the 3000 ms
  // limit correct across a wrap of the tick count.
  while (GetCurrentTime() - start < kTerminateWaitMs)
    if (PeekMessage(&msg, HWindow, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE)) break;
}

void TDDEClient::WMClose(TMessage&) {
  if (!CanClose()) return;
  EndConversation();
  CloseWindow();
}

DEFINE_RESPONSE_TABLE(TDDEClient, TDialog)
  EV_MESSAGE(WM_DDE_ACK, WMDDEAck)
  EV_MESSAGE(WM_DDE_TERMINATE, WMDDETerminate)
  EV_MESSAGE(WM_CLOSE, WMClose)
  EV_CHILD(IDCANCEL, WMClose)
END_RESPONSE_TABLE;

}  // namespace installer
