// Internal to the BWCC classes: their colours and the pictures they share
// (button bodies and faces, marks, diamonds, message-box icons).
#pragma once

#include "winapi/controls.h"
#include "winapi/types.h"

namespace platform::bwcc {

constexpr COLORREF kGrey = 0xC0C0C0;
constexpr COLORREF kDarkGrey = 0x808080;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// The buttons whose face BWCC draws itself.
enum class StandardFace { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, Help };
StandardFace StandardFaceOf(int id);
const char* StandardWord(StandardFace face);

// A push button's body: border (thicker when default), bevel, the face's
// picture and word (or the window text), the focus outline.
void ButtonBody(const ButtonFace& f, StandardFace standard);
// The word of a check box or radio button, from x on, with its focus outline.
void Label(const ButtonFace& f, int x);
void CheckMark(HDC dc, const RECT& box, COLORREF color);
// A diamond about c: fill, its upper edges and its lower edges.
void Diamond(HDC dc, POINT c, int half, COLORREF fill, COLORREF upper, COLORREF lower);
// A message box's 32 x 32 icon for an MB_ICON* style, top-left at (x, y).
void MessageIcon(HDC dc, int x, int y, UINT icon);

// The classes of the message box (its icon).
void RegisterMessageBoxClasses();

}  // namespace platform::bwcc
