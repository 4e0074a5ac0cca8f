// Internal to the BWCC classes: their colours and the pictures they share
// (button bodies and faces, marks, diamonds, message-box icons).
#pragma once

#include <string>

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
// The word a face shows: BWCC's own for a standard face, or the window's
// text where it is that word with its letter marked ("&Yes", as the
// message boxes label their buttons), so that the letter is underlined.
std::string FaceWord(StandardFace face, const std::string& text);

// How a push button's face is laid out in its client rectangle: the room
// between its bevels, BWCC's picture (0 for none) and the gap after it, and
// the width of its word (BWCC's own in ANSI_VAR_FONT, else text in the
// context's font).
struct FaceLayout {
  int room = 0;
  int glyph = 0;
  int gap = 0;
  int word = 0;
};
FaceLayout LayOutFace(HDC dc, const RECT& client, bool defaultLook, StandardFace standard, const std::string& text);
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
