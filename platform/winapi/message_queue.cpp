// The program's message queue, the timers and the clock, the main and
// nested message loops, the keyboard state.
#include <algorithm>
#include <chrono>
#include <deque>

#include "winapi/census.h"
#include "winapi/desktop_backend.h"
#include "winapi/keys.h"
#include "winapi/message_loop.h"
#include "winapi/other_tasks.h"
#include "winapi/ready_signal.h"
#include "winapi/timers.h"
#include "winapi/window_geometry.h"
#include "winapi/window_input.h"
#include "winapi/window_painting.h"
#include "winapi/window_records.h"

namespace platform::winapi {

namespace {

// Posted messages and input wait here in the order they will be retrieved; TranslateMessage puts
// characters at the front, and WM_QUIT, WM_PAINT and WM_TIMER are never stored here but made up by
// Retrieve.
std::deque<MSG> g_queue;
// WM_QUIT is a flag rather than a queued message, so it is handed out only once no queued message
// matches; a second PostQuitMessage just replaces the code.
bool g_quitPending = false;
int g_quitCode = 0;
bool g_waitedOnce = false;
// Set only when a message is removed, so peeking without PM_REMOVE leaves GetMessageTime
// unchanged.
LONG g_lastMessageTime = 0;

// The clock: milliseconds since the program started, or the virtual
// clock's reading.
bool g_virtual = false;
// Moves only when code here advances it; SetVirtualClock seeds it from the real reading.
std::uint64_t g_virtualNow = 0;
const auto g_start = std::chrono::steady_clock::now();

std::uint64_t Clock() {
  if (g_virtual) return g_virtualNow;
  return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - g_start)
                           .count());
}

// due is an absolute clock reading; a non-null proc makes DispatchMessage call it instead of the
// window procedure.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  std::uint64_t period;
  std::uint64_t due;
  TIMERPROC proc;
  std::uint64_t order;  // ties fire in the order the timers were set
};
std::vector<Timer> g_timers;
std::uint64_t g_timerOrder = 0;
// Timers without a window ignore the id they are given and take the next number from here, so they
// never replace one another.
UINT_PTR g_nextCallbackTimerId = 1;

// Key messages carry a small number in the scan-code bits of lParam that
// finds the character and the modifier state the desktop gave with the key.
struct KeyEvent {
  std::string text;
  bool shift = false, control = false, alt = false;
};
// A ring of slots 1 to 255 (slot 0 is never written and reads as no text and no modifiers); a key
// message still waiting after 255 later keys finds its slot reused.
KeyEvent g_keyEvents[256];
unsigned g_nextKeySlot = 1;
// The modifier state as of the last message taken from the queue, not the live desktop state.
bool g_shift = false, g_control = false, g_alt = false;

// min and max both 0 mean any message, as in a GetMessage filter.
bool InRange(UINT message, UINT min, UINT max) {
  return (min == 0 && max == 0) || (message >= min && message <= max);
}

bool Matches(const MSG& m, HWND hwnd, UINT min, UINT max) {
  return (!hwnd || m.hwnd == hwnd) && InRange(m.message, min, max);
}

// The first visible window, parents before children, that waits for WM_PAINT.
HWND FindPaint(HWND hwnd, HWND filter) {
  // Depth first, and a hidden window hides its whole subtree; with a filter the search still goes
  // through other windows but returns only the filter window, so a child C of a top-level window T
  // is found even while T also waits.
  WindowRecord* w = Find(hwnd);
  if (!w || !w->visible) return nullptr;
  if (!IsEmpty(w->update) && (!filter || filter == hwnd)) return hwnd;
  for (HWND c : w->children)
    if (HWND found = FindPaint(c, filter)) return found;
  return nullptr;
}

// Earliest due wins, ties by order; a window filter skips the window-less callback timers.
Timer* NextTimer(HWND filter) {
  Timer* best = nullptr;
  for (Timer& t : g_timers) {
    if (filter && t.hwnd != filter) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.order < best->order)) best = &t;
  }
  return best;
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = DWORD(Clock());
  return m;
}

// Called only on removal, so a peek changes neither the message time nor the key state.
void Took(const MSG& m) {
  g_lastMessageTime = LONG(m.time);
  SetKeyStateFromMessage(m);
}

// Takes the next message by the order of retrieval; false when there is
// none.  WM_QUIT comes only when allowQuit is set.
bool Retrieve(MSG* out, HWND hwnd, UINT min, UINT max, bool remove, bool allowQuit, bool timers) {
  // Retrieval order: queued messages, then WM_QUIT, then paints, then timers.
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if (!Matches(*it, hwnd, min, max)) continue;
    *out = *it;
    if (remove) {
      g_queue.erase(it);
      Took(*out);
    }
    return true;
  }
  // A window filter never receives WM_QUIT.
  if (allowQuit && g_quitPending && !hwnd && InRange(WM_QUIT, min, max)) {
    *out = Make(nullptr, WM_QUIT, WPARAM(g_quitCode), 0);
    if (remove) g_quitPending = false;
    return true;
  }
  // A paint is not taken out by removal; it comes again until the window's update region is empty.
  if (InRange(WM_PAINT, min, max)) {
    for (HWND top : TopLevelWindows())
      if (HWND p = FindPaint(top, hwnd)) {
        *out = Make(p, WM_PAINT, 0, 0);
        return true;
      }
  }
  if (timers && InRange(WM_TIMER, min, max)) {
    Timer* t = NextTimer(hwnd);
    if (t && t->due <= Clock()) {
      *out = Make(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
      if (remove) {
        // Rescheduled from now rather than from due, so a late timer fires once: period 100, due
        // 100, taken at 350 gives the next due at 450.
        t->due = Clock() + t->period;
        Took(*out);
      }
      return true;
    }
  }
  return false;
}

// Waits for something to do: desktop events, or the next timer.  Under the
// virtual clock an idle loop moves the clock on to the next timer.
void Wait(HWND filter) {
  OnFirstWait();
  SaveStartScreenshots();
  Timer* next = NextTimer(filter);
  // Under the virtual clock, an idle wait jumps the clock to the next due timer instead of
  // sleeping; only with no timer at all does it block, for at most 50 ms.
  if (g_virtual) {
    backend::ProcessEvents(false, 0);
    if (!g_queue.empty()) return;
    if (next) {
      // max keeps the clock from going back when the timer is already overdue.
      g_virtualNow = std::max(g_virtualNow, next->due);
      return;
    }
    backend::ProcessEvents(true, 50);
    return;
  }
  int timeout = -1;
  if (next) {
    const std::uint64_t now = Clock();
    // Overdue gives 0; otherwise the wait is capped at 1000 ms, so a timer due in 2500 ms gives
    // 1000 and the loop checks again.
    timeout = next->due <= now ? 0 : int(std::min<std::uint64_t>(next->due - now, 1000));
  }
  backend::ProcessEvents(true, timeout);
}

bool (*g_mainPreprocessor)(MSG&, void*) = nullptr;
void* g_mainPreprocessorContext = nullptr;
// Counts running nested modal loops; while above 0 DispatchOne skips the main preprocessor.
int g_modalDepth = 0;

void DispatchOne(MSG& m) {
  // A preprocessor that returns true swallows the message.
  if (g_modalDepth == 0 && g_mainPreprocessor && g_mainPreprocessor(m, g_mainPreprocessorContext)) return;
  TranslateMessage(&m);
  DispatchMessage(&m);
}

}  // namespace

DWORD Now() { return DWORD(Clock()); }

void SetVirtualClock(bool on) {
  // Turning the virtual clock on starts it from the real reading instead of 0; turning it off
  // returns to the real clock.
  if (on && !g_virtual) g_virtualNow = Clock();
  g_virtual = on;
}

bool VirtualClock() { return g_virtual; }

void SetMainPreprocessor(bool (*fn)(MSG&, void*), void* context) {
  g_mainPreprocessor = fn;
  g_mainPreprocessorContext = context;
}

void ProcessPending() {
  backend::ProcessEvents(false, 0);
  MSG m;
  // Neither WM_QUIT nor timers are taken here, but paints are; desktop events are polled again
  // after each dispatch since a handler may cause new ones.
  while (Retrieve(&m, nullptr, 0, 0, true, false, false)) {
    DispatchOne(m);
    backend::ProcessEvents(false, 0);
  }
  // Nothing waits now: what shows is painted.
  SaveStartScreenshots();
}

// Timers fire in due order, the clock stepping to each due: from 0, ms 250 and period 100 fire at
// 100 and 200, then the clock is set to 250.
void AdvanceVirtualTime(DWORD ms) {
  const std::uint64_t target = g_virtualNow + ms;
  for (;;) {
    ProcessPending();
    Timer* t = NextTimer(nullptr);
    if (!t || t->due > target) break;
    g_virtualNow = std::max(g_virtualNow, t->due);
    MSG m;
    if (Retrieve(&m, nullptr, WM_TIMER, WM_TIMER, true, false, true)) DispatchOne(m);
  }
  g_virtualNow = target;
  ProcessPending();
}

// The timer order and callback id counters keep counting.
void ResetQueue() {
  g_queue.clear();
  g_quitPending = false;
  g_timers.clear();
}

// Only queued messages go; paints follow the window records and timers go by ForgetWindowTimers.
void ForgetWindowMessages(HWND hwnd) {
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                g_queue.end());
}

void ForgetWindowTimers(HWND hwnd) {
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 g_timers.end());
}

void PostInput(const MSG& input) {
  MSG m = input;
  m.time = DWORD(Clock());
  // The latest mouse position replaces a move that is still waiting.
  if (m.message == WM_MOUSEMOVE && !g_queue.empty()) {
    MSG& last = g_queue.back();
    if (last.message == WM_MOUSEMOVE && last.hwnd == m.hwnd) {
      last = m;
      return;
    }
  }
  g_queue.push_back(m);
}

void OnKey(HWND top, int virtualKey, bool down, bool shift, bool control, bool alt, bool autoRepeat,
           const std::string& text) {
  WindowRecord* t = Find(top);
  // Keys for a disabled top-level window, or for a disabled target, are dropped.
  if (!t || !t->enabled) return;
  HWND focus = GetFocus();
  // The focus receives the key only when it lies in this top-level window.
  HWND target = (focus && (focus == top || IsChild(top, focus))) ? focus : top;
  if (!IsWindowEnabled(target)) return;
  // The slot is filled before the message is posted, so SetKeyStateFromMessage and TakeKeyText
  // find it.
  const unsigned slot = g_nextKeySlot;
  g_nextKeySlot = g_nextKeySlot % 255 + 1;
  KeyEvent& e = g_keyEvents[slot];
  e.text = down ? text : std::string();
  e.shift = shift;
  e.control = control;
  e.alt = alt;
  // A modifier key's own message reports that modifier down on press and up on release, whatever
  // flags came with it.
  if (virtualKey == VK_SHIFT) e.shift = down;
  if (virtualKey == VK_CONTROL) e.control = down;
  if (virtualKey == VK_MENU) e.alt = down;
  // Alt, or F10 alone, makes it a system key message.
  const bool system = alt || virtualKey == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1, slot in bits 16 to 23, bit 29 Alt, bit 30 previous state (set for repeats and
  // every release), bit 31 release.
  LPARAM lParam = LPARAM(1) | (LPARAM(slot) << 16);
  if (alt) lParam |= LPARAM(1) << 29;
  if (autoRepeat || !down) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  MSG m = Make(target, message, WPARAM(virtualKey), lParam);
  PostInput(m);
}

void SetKeyStateFromMessage(const MSG& m) {
  // Mouse messages update Shift and Ctrl only, keeping Alt from the last key message; other
  // messages leave all three alone.
  if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) {
    const KeyEvent& e = g_keyEvents[(m.lParam >> 16) & 0xFF];
    g_shift = e.shift;
    g_control = e.control;
    g_alt = e.alt;
  } else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
    g_shift = (m.wParam & MK_SHIFT) != 0;
    g_control = (m.wParam & MK_CONTROL) != 0;
  }
}

// A key up's slot holds empty text, so it yields no characters.
std::string TakeKeyText(const MSG& m) { return g_keyEvents[(m.lParam >> 16) & 0xFF].text; }

// What is posted to the windows of another program that the layer plays
// (winapi/other_tasks.h) is handled whenever this program peeks.
void YieldToOtherTasks() {
  if (!AnyOtherTaskWindow()) return;
  for (auto it = g_queue.begin(); it != g_queue.end();) {
    if (!IsOtherTaskWindow(it->hwnd)) {
      ++it;
      continue;
    }
    const MSG m = *it;
    g_queue.erase(it);
    DispatchMessage(&m);
    // Starting again from the front after each dispatch keeps the iterator valid and leaves the
    // other windows' messages in order.
    it = g_queue.begin();  // the handler may have queued or taken messages
  }
}

void OnFirstWait() {
  if (g_waitedOnce) return;
  g_waitedOnce = true;
  // Runs only on the first wait.
  platform::SignalReadyToStarter();
}

}  // namespace platform::winapi

std::size_t platform::winapi::Timers() { return platform::winapi::g_timers.size(); }

using namespace platform::winapi;

// ---------------------------------------------------------------- queue

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // One copy per top-level window existing at the time of posting.
    for (HWND top : TopLevelWindows()) g_queue.push_back(Make(top, message, wParam, lParam));
    return TRUE;
  }
  // A null window is allowed and queues a message that only an unfiltered retrieval returns.
  if (hwnd && !Find(hwnd)) return FALSE;
  g_queue.push_back(Make(hwnd, message, wParam, lParam));
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // Called directly and synchronously, bypassing the queue; for WM_DDE_INITIATE the servers are
    // started before any window is called.
    if (message == WM_DDE_INITIATE) StartDdeServers();
    for (HWND top : TopLevelWindows())
      if (WindowRecord* w = Find(top); w && w->proc) w->proc(top, message, wParam, lParam);
    return 0;
  }
  WindowRecord* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

// Unlike the nested loop, a peek can return WM_QUIT and due timers.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  platform::backend::ProcessEvents(false, 0);
  YieldToOtherTasks();
  MSG m;
  if (!Retrieve(&m, hwnd, min, max, (remove & PM_REMOVE) != 0, true, true)) {
    // Time passes while a program polls an empty queue, so that a loop
    // waiting a while for a message ends under the virtual clock too.
    if (g_virtual) ++g_virtualNow;
    return FALSE;
  }
  if (msg) *msg = m;
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  MSG m;
  platform::backend::ProcessEvents(false, 0);
  while (!Retrieve(&m, hwnd, min, max, true, true, true)) Wait(hwnd);
  if (msg) *msg = m;
  // The program leaves its loop: its windows are pictured as they are
  // before it takes them down.
  if (m.message == WM_QUIT) SaveEndScreenshots();
  return m.message != WM_QUIT;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const std::string text = TakeKeyText(*msg);
  if (text.empty()) return FALSE;
  const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character comes next, before any later input.
  for (auto it = text.rbegin(); it != text.rend(); ++it)
    g_queue.push_front(Make(msg->hwnd, charMessage, WPARAM(static_cast<unsigned char>(*it)), msg->lParam));
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback runs it with the current tick count and never reaches the window
  // procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  WindowRecord* w = Find(msg->hwnd);
  if (!w || !w->proc) return 0;
  if (msg->message == WM_PAINT) {
    const int before = PaintCount();
    const LRESULT r = w->proc(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
    // A window that did not paint is validated, or WM_PAINT would come forever.
    if (PaintCount() == before) ValidateRect(msg->hwnd, nullptr);
    return r;
  }
  return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  g_quitPending = true;
  g_quitCode = exitCode;
}

LONG GetMessageTime() { return g_lastMessageTime; }

// Only Shift, Ctrl and Alt are known; every other key reads as up, and no toggle bit is set.
short GetKeyState(int vk) {
  bool down = false;
  switch (vk) {
    case VK_SHIFT: down = g_shift; break;
    case VK_CONTROL: down = g_control; break;
    case VK_MENU: down = g_alt; break;
    default: break;
  }
  return down ? short(0x8000) : 0;
}

// ---------------------------------------------------------------- timers

namespace {
int g_failingSetTimers = 0;  // calls of SetTimer still to fail
}  // namespace

namespace platform::winapi {
// A negative count is taken as 0.
void FailNextSetTimers(int count) { g_failingSetTimers = count > 0 ? count : 0; }
}  // namespace platform::winapi

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !Find(hwnd)) return 0;
  if (g_failingSetTimers > 0) {
    --g_failingSetTimers;
    return 0;
  }
  // An elapse of 0 becomes 1 ms.
  const std::uint64_t period = std::max<UINT>(elapse, 1);
  if (!hwnd) id = g_nextCallbackTimerId++;
  // Setting an existing window timer again restarts it from now and keeps its original order for
  // ties.
  for (Timer& t : g_timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.period = period;
      t.due = Clock() + period;
      t.proc = proc;
      return hwnd ? (id ? id : 1) : id;
    }
  g_timers.push_back({hwnd, id, period, Clock() + period, proc, g_timerOrder++});
  return hwnd ? (id ? id : 1) : id;
}

// A callback timer is killed with a null window and the id SetTimer returned.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto it = std::find_if(g_timers.begin(), g_timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == g_timers.end()) return FALSE;
  g_timers.erase(it);
  return TRUE;
}

DWORD GetTickCount() { return DWORD(Clock()); }
DWORD GetCurrentTime() { return DWORD(Clock()); }

// ---------------------------------------------------------------- nested loops

namespace platform {

void RunModalLoopImpl(bool (*done)(void*), void* doneContext, bool (*preprocess)(MSG&, void*),
                      void* preprocessContext) {
  ++g_modalDepth;
  // done is checked again after polling desktop events so the loop ends before dispatching
  // anything more; WM_QUIT is never taken here and stays pending for the main loop.
  while (!done(doneContext)) {
    MSG m;
    backend::ProcessEvents(false, 0);
    if (done(doneContext)) break;
    if (!Retrieve(&m, nullptr, 0, 0, true, false, true)) {
      Wait(nullptr);
      continue;
    }
    if (preprocess && preprocess(m, preprocessContext)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  --g_modalDepth;
}

}  // namespace platform
