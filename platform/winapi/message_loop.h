// Internal to the layer: the message queue's and the clock's internals, for
// the desktop backend, the class library's application and the test
// support.
#pragma once

#include <string>

#include "winapi/messages.h"

namespace platform::winapi {

struct WindowRecord;

DWORD Now();
void SetVirtualClock(bool on);
bool VirtualClock();
// Runs the loop until the clock reaches now + ms (virtual clock only).
void AdvanceVirtualTime(DWORD ms);
// What the main loop runs before dispatching (the application's message
// pre-processing); the test support's loops run it too while no nested
// modal loop is running.
void SetMainPreprocessor(bool (*fn)(MSG&, void*), void* context);
// Dispatches everything queued (posted, input, paints) without waiting or
// firing timers that are not due.
void ProcessPending();
// Empties the queue and forgets a pending WM_QUIT (test clean-up).
void ResetQueue();
// Makes the next count calls of SetTimer fail (test support; 0 ends it).
void FailNextSetTimers(int count);
// Removes what belongs to a window that is being destroyed.
void ForgetWindowMessages(HWND hwnd);
void ForgetWindowTimers(HWND hwnd);
void PostInput(const MSG& msg);
// Modifier state of the last input message taken from the queue.
void SetKeyStateFromMessage(const MSG& msg);
// The character text of a key message, for TranslateMessage.
std::string TakeKeyText(const MSG& msg);
// The first time the program waits for messages.
void OnFirstWait();
// The screenshots that DAXEL_SCREENSHOTS asks for.  Whenever the program
// waits, each top-level window shown and painted since the last wait gets
// its start picture; a window's end picture is taken when the program
// leaves its main loop with the window still shown, or else when the
// window begins to go (DestroyWindow, or its class-library object's
// deletion), while its controls are all there.
void SaveStartScreenshots();
void SaveEndScreenshot(WindowRecord& w);
void SaveEndScreenshots();
// The path of a picture for the top-level window of this name (its class)
// and number at a moment ("start", "end"); empty when no folder is set.
std::string ScreenshotPath(std::string name, int number, const char* moment);

}  // namespace platform::winapi
