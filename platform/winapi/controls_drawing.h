// Internal to the layer: the drawing that controls, dialogs and the BWCC
// classes share, all with the GDI on a control's own device context, so the
// pictures are the same on every machine.
#pragma once

#include <string>
#include <vector>

#include "winapi/controls.h"
#include "winapi/types.h"

namespace platform::winapi {

// Asks the control's parent for the colours and brush (WM_CTLCOLOR); the
// window colours when the parent gives no brush.
HBRUSH CtlColor(HWND control, HDC dc);

void Fill(HDC dc, const RECT& r, COLORREF color);
// A one-pixel outline just inside r.
void Frame(HDC dc, const RECT& r, COLORREF color);
// Two-colour edges just inside r: top and left, then bottom and right.
void Edges(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);
// The dotted outline of the keyboard focus.
void FocusRect(HDC dc, const RECT& r);
// A grey raised box (pressed: sunken), as thumbs and arrow buttons are.
void RaisedBox(HDC dc, const RECT& r, bool pressed);
// A scroll arrow button: direction 0 up, 1 down, 2 left, 3 right.
void ScrollArrow(HDC dc, const RECT& r, int direction, bool pressed);
// The drop button of a combo box.
void ArrowButton(HDC dc, const RECT& r, bool pressed);
// A filled triangle pointing in a direction (as ScrollArrow) about a centre.
void Triangle(HDC dc, POINT centre, int half, int direction, COLORREF color);

enum class Align { Left, Center, Right };
struct TextOptions {
  Align align = Align::Left;
  bool wrap = false;        // break lines between words to fit the width
  bool singleLine = false;  // "\n" does not break
  bool prefix = true;       // "&x" underlines x, "&&" is "&"
  bool vcenter = false;     // the block centred in the rectangle's height
};

// One laid-out line: its characters (prefixes resolved) and the character
// to underline (-1: none).
struct TextLine {
  std::string text;
  int underline = -1;
};
// Lines as they are drawn in a width (tabs expand to eight average
// characters from the line's start).
std::vector<TextLine> LayOut(HDC dc, const std::string& text, int width, const TextOptions& o);
int LineWidth(HDC dc, const std::string& line);
// Draws text in the context's font and text colour, transparently, clipped
// to nothing but the surface.
void Text(HDC dc, const RECT& r, const std::string& text, const TextOptions& o);
// The size the text takes laid out in a width.
SIZE MeasureText(HDC dc, const std::string& text, int width, const TextOptions& o);
// One line with tabs expanded, its top-left at (x, y).
void TabbedLine(HDC dc, int x, int y, const std::string& line);

// The system's look of "BUTTON" windows.
void SystemButton(const ButtonFace& face);

}  // namespace platform::winapi
