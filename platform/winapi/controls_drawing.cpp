// Drawing shared by the controls: edges, arrows, focus outlines, text
// layout with wrapping, tabs and mnemonics, and the system's button look.
#include "winapi/controls_drawing.h"

#include <algorithm>

#include "winapi/gdi.h"
#include "winapi/text_encoding.h"
#include "winapi/window.h"

namespace platform::winapi {

// Asks the parent for the brush. It falls back to DefWindowProc when the parent returns 0 or there
// is no parent.
HBRUSH CtlColor(HWND control, HDC dc) {
  HWND parent = GetParent(control);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  if (!brush || !parent)
    brush = reinterpret_cast<HBRUSH>(DefWindowProc(control, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(control)));
  return brush;
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  // Empty or inverted rectangles draw nothing. Otherwise a brush is made and deleted on each call.
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// One-pixel outline lying just inside r.
void Frame(HDC dc, const RECT& r, COLORREF c) {
  Fill(dc, {r.left, r.top, r.right, r.top + 1}, c);
  Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, c);
  Fill(dc, {r.left, r.top, r.left + 1, r.bottom}, c);
  Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, c);
}

// The bottom and right lines own the corners: the top row stops 1 px before the right edge, and
// the left column stops 1 px before the bottom.
void Edges(HDC dc, const RECT& r, COLORREF tl, COLORREF br) {
  Fill(dc, {r.left, r.top, r.right - 1, r.top + 1}, tl);
  Fill(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, tl);
  Fill(dc, {r.left, r.bottom - 1, r.right, r.bottom}, br);
  Fill(dc, {r.right - 1, r.top, r.right, r.bottom}, br);
}

void FocusRect(HDC dc, const RECT& r) {
  const COLORREF c = GetSysColor(COLOR_WINDOWTEXT);
  // Sets every second pixel along each side in the window-text colour.
  for (int x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, c);
    SetPixel(dc, x, r.bottom - 1, c);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, c);
    SetPixel(dc, r.right - 1, y, c);
  }
}

void RaisedBox(HDC dc, const RECT& r, bool pressed) {
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));
  Frame(dc, r, GetSysColor(COLOR_WINDOWFRAME));
  const RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  // Pressed draws only a shadow line along the inner top and left, with no highlight.
  if (pressed) {
    Fill(dc, {in.left, in.top, in.right, in.top + 1}, GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, {in.left, in.top, in.left + 1, in.bottom}, GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  Edges(dc, in, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void Triangle(HDC dc, POINT c, int half, int direction, COLORREF color) {
  // Row by row (or column by column), so the shape has no smoothed edge;
  // the tip is the narrow end.
  const int top = c.y - half / 2, left = c.x - half / 2;
  // Draws half + 1 rows or columns. Direction 0 widens downward, 1 narrows downward, 2 widens
  // rightward and any other value narrows rightward. For example, half 3 with direction 0 gives
  // widths 1, 3, 5 and 7.
  for (int i = 0; i <= half; ++i) {
    switch (direction) {
      case 0: Fill(dc, {c.x - i, top + i, c.x + i + 1, top + i + 1}, color); break;
      case 1: Fill(dc, {c.x - (half - i), top + i, c.x + (half - i) + 1, top + i + 1}, color); break;
      case 2: Fill(dc, {left + i, c.y - i, left + i + 1, c.y + i + 1}, color); break;
      default: Fill(dc, {left + i, c.y - (half - i), left + i + 1, c.y + (half - i) + 1}, color); break;
    }
  }
}

void ScrollArrow(HDC dc, const RECT& r, int direction, bool pressed) {
  RaisedBox(dc, r, pressed);
  // A quarter of the smaller side, at least 2. Pressed nudges the arrow 1 px right and down.
  const int half = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  if (pressed) ++c.x, ++c.y;
  Triangle(dc, c, half, direction, GetSysColor(COLOR_BTNTEXT));
}

void ArrowButton(HDC dc, const RECT& r, bool pressed) {
  RaisedBox(dc, r, pressed);
  // For example, a 16 px button gives half 4. That makes a 9 px triangle base and a 9 px bar three
  // rows under the triangle's lowest row.
  const int half = std::max(2, (r.right - r.left) / 4);
  POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - 1};
  if (pressed) ++c.x, ++c.y;
  Triangle(dc, c, half, 1, GetSysColor(COLOR_BTNTEXT));
  Fill(dc, {c.x - half, c.y + half / 2 + 3, c.x + half + 1, c.y + half / 2 + 4}, GetSysColor(COLOR_BTNTEXT));
}

// ---------------------------------------------------------------- text

namespace {

int AverageWidth(HDC dc) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // At least 1, so the tab width computed from it is never zero.
  return std::max(tm.tmAveCharWidth, 1);
}

// Uses only the low word of GetTextExtent, the width. A length of 0 or less measures 0.
int PlainWidth(HDC dc, const char* s, int n) { return n > 0 ? LOWORD(GetTextExtent(dc, s, n)) : 0; }

// Resolves "&" prefixes in a line.
TextLine Resolve(const std::string& raw, bool prefix) {
  TextLine out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // "&x" keeps x and records its byte index, and "&&" keeps one "&". Only the first mnemonic is
    // recorded, and a final lone "&" stays. For example, "Save &As" gives "Save As" with underline
    // 5.
    if (prefix && raw[i] == '&' && i + 1 < raw.size()) {
      ++i;
      if (raw[i] != '&' && out.underline < 0) out.underline = int(out.text.size());
    }
    out.text += raw[i];
  }
  return out;
}

}  // namespace

int LineWidth(HDC dc, const std::string& line) {
  // Tab stops fall every 8 average character widths. A tab moves to the next stop strictly past x.
  // For example, with tab 64, x = 10 goes to 64 and x = 64 goes to 128.
  const int tab = 8 * AverageWidth(dc);
  int x = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      x += PlainWidth(dc, line.data() + start, int(i - start));
      if (i < line.size()) x = (x / tab + 1) * tab;
      start = i + 1;
    }
  }
  return x;
}

void TabbedLine(HDC dc, int x, int y, const std::string& line) {
  const int tab = 8 * AverageWidth(dc);
  int at = 0;
  std::size_t start = 0;
  // Same stops as LineWidth, measured from x. Each run between tabs is drawn with its own TextOut.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      const int n = int(i - start);
      if (n > 0) TextOut(dc, x + at, y, line.data() + start, n);
      at += PlainWidth(dc, line.data() + start, n);
      if (i < line.size()) at = (at / tab + 1) * tab;
      start = i + 1;
    }
  }
}

std::vector<TextLine> LayOut(HDC dc, const std::string& text, int width, const TextOptions& o) {
  std::vector<std::string> paragraphs;
  // Single-line mode drops CR and LF and joins the rest. Otherwise lines split at LF and CR is
  // discarded, so a trailing LF or empty text still yields an empty last line.
  if (o.singleLine) {
    std::string one;
    for (char c : text)
      if (c != '\n' && c != '\r') one += c;
    paragraphs.push_back(one);
  } else {
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') continue;
      if (text[i] == '\n') {
        paragraphs.push_back(cur);
        cur.clear();
      } else {
        cur += text[i];
      }
    }
    paragraphs.push_back(cur);
  }
  std::vector<TextLine> lines;
  for (const std::string& p : paragraphs) {
    if (!o.wrap) {
      lines.push_back(Resolve(p, o.prefix));
      continue;
    }
    // Greedy word wrap: a word that alone is too wide stays on its own line.
    std::string line;
    std::size_t i = 0;
    // Marks that a word has been taken, so the first word is never tested against the width.
    bool any = false;
    while (i <= p.size()) {
      std::size_t j = p.find(' ', i);
      if (j == std::string::npos) j = p.size();
      const std::string word = p.substr(i, j - i);
      const std::string candidate = line.empty() && !any ? word : line + " " + word;
      // Width is measured after prefix resolution, so a mnemonic "&" takes no space.
      if (any && LineWidth(dc, Resolve(candidate, o.prefix).text) > width) {
        lines.push_back(Resolve(line, o.prefix));
        line = word;
      } else {
        line = candidate;
      }
      any = true;
      i = j + 1;
    }
    lines.push_back(Resolve(line, o.prefix));
  }
  return lines;
}

SIZE MeasureText(HDC dc, const std::string& text, int width, const TextOptions& o) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  SIZE s{0, 0};
  for (const TextLine& l : LayOut(dc, text, width, o)) {
    // Width is that of the widest line; height is the line count times tmHeight.
    s.cx = std::max(s.cx, LineWidth(dc, l.text));
    s.cy += tm.tmHeight;
  }
  return s;
}

void Text(HDC dc, const RECT& r, const std::string& text, const TextOptions& o) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const std::vector<TextLine> lines = LayOut(dc, text, r.right - r.left, o);
  int y = r.top;
  // Centres the block vertically; the offset goes negative when the lines overflow r.
  if (o.vcenter) y += ((r.bottom - r.top) - int(lines.size()) * tm.tmHeight) / 2;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  for (const TextLine& l : lines) {
    const int w = LineWidth(dc, l.text);
    int x = r.left;
    if (o.align == Align::Center) x += ((r.right - r.left) - w) / 2;
    else if (o.align == Align::Right) x = r.right - w;
    TabbedLine(dc, x, y, l.text);
    if (l.underline >= 0) {
      // The underline starts after the text before the mnemonic and sits 1 px below the ascent. It
      // spans the whole UTF-8 sequence at that byte.
      const int ux = x + LineWidth(dc, l.text.substr(0, std::size_t(l.underline)));
      const int uw = PlainWidth(dc, l.text.data() + l.underline,
                                int(Utf8SequenceLength(l.text, std::size_t(l.underline))));
      Fill(dc, {ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2}, GetTextColor(dc));
    }
    y += tm.tmHeight;
  }
  // Restores the background mode that was replaced above.
  SetBkMode(dc, oldMode);
}

// ---------------------------------------------------------------- buttons

void SystemButton(const ButtonFace& f) {
  // Draws group boxes, check boxes, radio buttons and push buttons from the face record, on a
  // single text line.
  HDC dc = f.dc;
  const RECT r = f.client;
  const DWORD type = f.style & BS_TYPEMASK;
  const COLORREF textColor = GetSysColor(f.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  TextOptions o;
  o.singleLine = true;
  if (type == BS_GROUPBOX) {
    FillRect(dc, &r, f.background);
    // The frame starts half a text line down, so the label, painted over it from x = 8 with
    // background padding, cuts the top line.
    const int line = tm.tmHeight / 2;
    Frame(dc, {r.left, r.top + line, r.right, r.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    if (!f.text.empty()) {
      const SIZE s = MeasureText(dc, f.text, r.right, o);
      const RECT label{8, 0, 8 + s.cx + 4, tm.tmHeight};
      FillRect(dc, &label, f.background);
      SetTextColor(dc, textColor);
      Text(dc, {10, 0, 10 + s.cx, tm.tmHeight}, f.text, o);
    }
    return;
  }
  const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (check || radio) {
    FillRect(dc, &r, f.background);
    // A 13 px box, placed on the right when BS_LEFTTEXT is set. The text starts 4 px beyond the
    // box.
    const int box = 13;
    const bool leftText = (f.style & BS_LEFTTEXT) != 0;
    const int bx = leftText ? r.right - box : r.left;
    const int by = (r.bottom - box) / 2;
    const RECT b{bx, by, bx + box, by + box};
    if (check) {
      Fill(dc, b, GetSysColor(f.pushed || f.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
      Frame(dc, b, GetSysColor(COLOR_WINDOWFRAME));
      // Checked is drawn as two diagonals of pixels from offset 2 to 10. Pushed or indeterminate
      // fills the box with the button face colour.
      if (f.check == BST_CHECKED)
        for (int i = 2; i < box - 2; ++i) {
          SetPixel(dc, bx + i, by + i, GetSysColor(COLOR_WINDOWTEXT));
          SetPixel(dc, bx + box - 1 - i, by + i, GetSysColor(COLOR_WINDOWTEXT));
        }
    } else {
      HBRUSH fill = CreateSolidBrush(GetSysColor(f.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
      HGDIOBJ oldBrush = SelectObject(dc, fill);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      Ellipse(dc, b.left, b.top, b.right - 1, b.bottom - 1);
      SelectObject(dc, GetStockObject(BLACK_BRUSH));
      // Any nonzero check value draws the inner dot.
      if (f.check) Ellipse(dc, b.left + 3, b.top + 3, b.right - 4, b.bottom - 4);
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(fill);
    }
    const RECT t = leftText ? RECT{r.left, r.top, bx - 4, r.bottom} : RECT{bx + box + 4, r.top, r.right, r.bottom};
    const SIZE s = MeasureText(dc, f.text, t.right - t.left, o);
    const int ty = (r.bottom - s.cy) / 2;
    SetTextColor(dc, textColor);
    const int tx = leftText ? t.right - s.cx : t.left;
    Text(dc, {tx, ty, tx + s.cx, ty + s.cy}, f.text, o);
    if (f.focused) FocusRect(dc, {tx - 1, ty, tx + s.cx + 1, ty + s.cy});
    return;
  }
  // Push buttons: a black outline with cut corners, a raised grey face.
  FillRect(dc, &r, f.background);
  const COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
  // The outline skips the four corner pixels, which keep the background.
  Fill(dc, {r.left + 1, r.top, r.right - 1, r.top + 1}, black);
  Fill(dc, {r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, black);
  Fill(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, black);
  Fill(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, black);
  RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  // The default look adds a second black frame inside the outline.
  if (f.defaultLook) {
    Frame(dc, face, black);
    face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  Fill(dc, face, GetSysColor(COLOR_BTNFACE));
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  int shift = 0;
  // Pushed shows a single dark top-left line and shifts the text 1 px. Otherwise a two-pixel
  // raised bevel is drawn.
  if (f.pushed) {
    Fill(dc, {face.left, face.top, face.right, face.top + 1}, dark);
    Fill(dc, {face.left, face.top, face.left + 1, face.bottom}, dark);
    shift = 1;
  } else {
    Edges(dc, face, light, dark);
    Edges(dc, {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, light, dark);
  }
  const SIZE s = MeasureText(dc, f.text, face.right - face.left, o);
  // The text is centred on the whole client rect, not on the face.
  const int tx = (r.left + r.right - s.cx) / 2 + shift, ty = (r.top + r.bottom - s.cy) / 2 + shift;
  SetTextColor(dc, textColor);
  Text(dc, {tx, ty, tx + s.cx, ty + s.cy}, f.text, o);
  if (f.focused) FocusRect(dc, {tx - 2, ty, tx + s.cx + 2, ty + s.cy});
}

}  // namespace platform::winapi
