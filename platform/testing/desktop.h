// What a test does in place of the user and the clock.
//
// The test main runs every test under the virtual clock: time stands still
// until a test calls AdvanceTime, which runs the message loop (posted
// messages, input, paints, the application's pre-processing) and fires every
// timer that falls due, in due order, synchronously.  A nested loop with
// nothing to do moves the clock on to its next timer; a PeekMessage that
// finds nothing moves it on by 1 ms.  GetSystemMetrics
// reports a 1024 x 768 screen.  After each test the windows it left are
// destroyed and the queue is emptied.
//
// Input goes in where the desktop would hand it to the layer, in a top-level
// window's client coordinates; SendDesktopMouse goes one step further out,
// through the toolkit's own mouse events.
#pragma once

#include <string>

#include "winapi/types.h"

namespace platform::testing {

enum class Mouse { Move, Down, Up, DoubleClick };
enum class Button { None, Left, Right, Middle };

// Moves the virtual clock on by ms, running the loop meanwhile.
void AdvanceTime(DWORD ms);
// Dispatches what is queued and waits to be painted, without moving the clock.
void ProcessMessages();
DWORD Now();

// Mouse input at (x, y) of a top-level window's client area; keyFlags are
// the MK_* flags the message carries.
void MouseAt(HWND top, int x, int y, Mouse kind, Button button = Button::Left, WPARAM keyFlags = 0);
// The same through the toolkit's mouse events on the native window.
void SendDesktopMouse(HWND top, int x, int y, Mouse kind, Button button = Button::Left);
// A key going down (and, with up, coming up again), with the character the
// keyboard gives for it.
void KeyAt(HWND top, int virtualKey, bool shift = false, bool control = false, bool alt = false,
           const std::string& text = "", bool up = true);
// Chooses a menu item through the native menu bar as a user would: a grayed
// item cannot be chosen.  False when the bar has no such item.
bool ChooseMenuItem(HWND top, UINT id);

// Makes the next count calls of SetTimer fail, as when the system has no
// timer left; the clean-up after each test ends it.
void FailNextSetTimers(int count);

// Presses a button of a real message box that is up (for a test that puts
// the modal responder aside); false when there is none.
bool PressMessageBoxButton(int buttonId);

// Saves the window's picture as <name>.png in the working directory (the
// test's scratch folder in the build tree) and gives the path.
std::string SaveScreenshot(HWND hwnd, const std::string& name);

// Called by the test main.
void UseTestDesktop();
void CleanUpAfterTest();

}  // namespace platform::testing
