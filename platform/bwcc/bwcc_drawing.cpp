// BWCC's pictures: button bodies with their glyphs, check marks, diamonds
// and the message-box icons, built from filled rows and polygons so that no
// edge is smoothed.
#include "bwcc/bwcc_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "winapi/controls_drawing.h"
#include "winapi/gdi.h"
#include "winapi/text_case.h"

namespace platform::bwcc {

namespace {

// Colours used only by the glyphs; the greys, white and black shared with the other BWCC files
// come from the header.
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kRed = RGB(192, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 192);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A polygon of points given in a unit square, scaled into box.
void Shape(HDC dc, const RECT& box, const std::vector<std::pair<double, double>>& unit, COLORREF color) {
  // Each unit point is scaled by the box's width and height and rounded to the nearest pixel. In a
  // 16-pixel box, x 0.82 gives 13.12 and lands on column 13, so one point list draws at any size.
  std::vector<POINT> p;
  const double w = box.right - box.left, h = box.bottom - box.top;
  for (const auto& [ux, uy] : unit)
    p.push_back({box.left + int(std::lround(ux * w)), box.top + int(std::lround(uy * h))});
  // Pen and brush share the colour, so the one-pixel outline Polygon draws matches the fill and
  // the edges stay hard.
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Polygon(dc, p.data(), int(p.size()));
  // The previous pen and brush go back into the context before the new ones are deleted, so the
  // context is left as it was and never holds a deleted object.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// A filled ellipse inscribed in r, outlined in its own colour the same way Shape does it.
void Disc(HDC dc, const RECT& r, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// An arc band from angle a0 to a1 (degrees, counter-clockwise from three
// o'clock) between two radii of a unit circle centred in the box.
std::vector<std::pair<double, double>> Band(double a0, double a1, double inner, double outer) {
  // Seventeen points run along the outer arc from a0 to a1, then seventeen run back along the
  // inner arc, so the polygon closes as a ring segment. y is subtracted from 0.5 because screen y
  // grows downward: at a = 90 with outer 1.0 the point is (0.5, 0), the top middle of the box.
  std::vector<std::pair<double, double>> p;
  const double pi = 3.14159265358979323846;
  for (int i = 0; i <= 16; ++i) {
    const double a = (a0 + (a1 - a0) * i / 16) * pi / 180;
    p.push_back({0.5 + outer * std::cos(a) / 2, 0.5 - outer * std::sin(a) / 2});
  }
  for (int i = 16; i >= 0; --i) {
    const double a = (a0 + (a1 - a0) * i / 16) * pi / 180;
    p.push_back({0.5 + inner * std::cos(a) / 2, 0.5 - inner * std::sin(a) / 2});
  }
  return p;
}

// Draws a standard face's picture into g, and None draws nothing. Every coordinate is a fraction
// of g, so the same figures serve whatever glyph size LayOutFace picks.
void Glyph(HDC dc, const RECT& g, StandardFace face) {
  switch (face) {
    case StandardFace::Ok:
    case StandardFace::Yes:
      // Ok and Yes share the green tick.
      Shape(dc, g, {{0.02, 0.55}, {0.18, 0.40}, {0.40, 0.62}, {0.82, 0.10}, {0.98, 0.24}, {0.40, 0.92}}, kGreen);
      break;
    case StandardFace::Cancel:
      // Two crossing diagonal bars make the red cross.
      Shape(dc, g, {{0.08, 0.22}, {0.22, 0.08}, {0.92, 0.78}, {0.78, 0.92}}, kRed);
      Shape(dc, g, {{0.78, 0.08}, {0.92, 0.22}, {0.22, 0.92}, {0.08, 0.78}}, kRed);
      break;
    case StandardFace::No:
      // From 0 to 360 degrees the band closes into a full ring, and the diagonal bar is drawn
      // across it.
      Shape(dc, g, Band(0, 360, 0.62, 1.0), kRed);
      Shape(dc, g, {{0.20, 0.30}, {0.30, 0.20}, {0.80, 0.70}, {0.70, 0.80}}, kRed);
      break;
    case StandardFace::Abort:
      Shape(dc, g,
            {{0.30, 0.02}, {0.70, 0.02}, {0.98, 0.30}, {0.98, 0.70}, {0.70, 0.98}, {0.30, 0.98}, {0.02, 0.70},
             {0.02, 0.30}},
            kRed);
      // The white bar spans the middle three fifths of the width and three pixel rows, from one
      // above the centre row to one below it.
      winapi::Fill(dc,
                   {g.left + (g.right - g.left) / 5, (g.top + g.bottom) / 2 - 1, g.right - (g.right - g.left) / 5,
                    (g.top + g.bottom) / 2 + 2},
                   kWhite);
      break;
    case StandardFace::Retry:
      // An open arc from 60 to 330 degrees, with a triangular head at its top-right end.
      Shape(dc, g, Band(60, 330, 0.55, 0.95), kBlue);
      Shape(dc, g, {{0.55, 0.02}, {0.98, 0.16}, {0.62, 0.40}}, kBlue);
      break;
    case StandardFace::Ignore:
      // A right-pointing arrow: the shaft fills the middle fifth of the height, and the head runs
      // from x 0.55 to the right edge.
      Shape(dc, g, {{0.02, 0.40}, {0.55, 0.40}, {0.55, 0.15}, {0.98, 0.50}, {0.55, 0.85}, {0.55, 0.60}, {0.02, 0.60}},
            kBlue);
      break;
    case StandardFace::Help: {
      // An arc open at the bottom forms the curl. Below it come a stem and a square dot on the
      // bottom edge.
      Shape(dc, g, Band(-30, 200, 0.42, 0.95), kBlue);
      const RECT stem{g.left + int((g.right - g.left) * 0.42), g.top + int((g.bottom - g.top) * 0.55),
                      g.left + int((g.right - g.left) * 0.62), g.top + int((g.bottom - g.top) * 0.75)};
      winapi::Fill(dc, stem, kBlue);
      // The dot is a fifth of the glyph wide, at least 2 pixels, and centred under the stem. For a
      // 16-pixel glyph, d is 3 and the stem spans columns 6 to 9, so cx is 7 and the dot covers
      // columns 6 to 8.
      const int d = std::max(2, (g.right - g.left) / 5);
      const int cx = (stem.left + stem.right) / 2;
      winapi::Fill(dc, {cx - d / 2, g.bottom - d, cx - d / 2 + d, g.bottom}, kBlue);
      break;
    }
    case StandardFace::None: break;
  }
}

}  // namespace

// Maps a button's control id to the face BWCC draws for it: ids 1 to 7 and 998. Any other id gives
// None, and FaceWord then leaves the button's own text alone.
StandardFace StandardFaceOf(int id) {
  switch (id) {
    case 1: return StandardFace::Ok;
    case 2: return StandardFace::Cancel;
    case 3: return StandardFace::Abort;
    case 4: return StandardFace::Retry;
    case 5: return StandardFace::Ignore;
    case 6: return StandardFace::Yes;
    case 7: return StandardFace::No;
    case 998: return StandardFace::Help;
    default: return StandardFace::None;
  }
}

// The word drawn for each face; None gives an empty string. The final return is reached only for a
// value outside the enumeration.
const char* StandardWord(StandardFace face) {
  switch (face) {
    case StandardFace::Ok: return "OK";
    case StandardFace::Cancel: return "Cancel";
    case StandardFace::Abort: return "Abort";
    case StandardFace::Retry: return "Retry";
    case StandardFace::Ignore: return "Ignore";
    case StandardFace::Yes: return "Yes";
    case StandardFace::No: return "No";
    case StandardFace::Help: return "Help";
    case StandardFace::None: return "";
  }
  return "";
}

// The window text is kept only when it contains an ampersand and, with the ampersands removed,
// passes SameNoCase against the face's word. So "&Yes" for Yes keeps its marked letter. Text with
// no ampersand, or naming a different word, is replaced by the face's word, and None returns the
// text unchanged.
std::string FaceWord(StandardFace face, const std::string& text) {
  if (face == StandardFace::None) return text;
  const std::string word = StandardWord(face);
  std::string plain;
  for (char c : text)
    if (c != '&') plain += c;
  return text.find('&') != std::string::npos && SameNoCase(plain, word) ? text : word;
}

// BWCC's own words are set small beside their pictures: in the variable
// font, or in the smaller face a dialog template names.  The font the
// context had, to be put back.
namespace {
// Selects ANSI_VAR_FONT and checks what it displaced. If the previous font was anything other than
// the system font, such as one a dialog template set, that font goes straight back in. Either way
// the previous font is returned so the caller can restore it.
HGDIOBJ SelectWordFont(HDC dc) {
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  if (old && old != GetStockObject(SYSTEM_FONT)) SelectObject(dc, old);
  return old;
}
}  // namespace

FaceLayout LayOutFace(HDC dc, const RECT& client, bool defaultLook, StandardFace standard, const std::string& text) {
  // Inside the outline (and the default frame), less the two bevel lines.
  const int inset = (defaultLook ? 2 : 1) + 2;
  FaceLayout l;
  // The inset counts the black outline, the default look's extra frame and the two bevel lines: 3
  // pixels, or 4 for the default look. room is the width between the bevels, floored at zero for a
  // button narrower than both insets.
  l.room = std::max(0, int(client.right - client.left) - 2 * inset);
  // Only standard faces switch to the word font; for None the text is measured in the context's
  // own font and nothing needs restoring.
  HGDIOBJ oldFont = standard == StandardFace::None ? nullptr : SelectWordFont(dc);
  winapi::TextOptions o;
  o.singleLine = true;
  const std::string word = FaceWord(standard, text);
  // A width limit of 1 << 20 keeps the single line from being cut, so the full word width comes
  // back.
  l.word = winapi::MeasureText(dc, word, 1 << 20, o).cx;
  if (oldFont) SelectObject(dc, oldFont);
  // Without a standard face, glyph and gap stay 0 and the caller lays out text alone.
  if (standard == StandardFace::None) return l;
  // The picture as tall as the face allows, narrower when the word needs
  // the room, never below 6 pixels.
  const int height = int(client.bottom - client.top) - 2 * (inset - 2);
  l.gap = 3;
  // Worked example: a 64 x 40 button without the default look has inset 3, room 58 and height 38.
  // A 20-pixel word gives min(26, 16, 35) = 16. A 50-pixel word gives min(26, 16, 5) = 5, which is
  // raised to the 6-pixel floor.
  l.glyph = std::max(6, std::min({height - 12, 16, l.room - l.gap - l.word}));
  return l;
}

// Painted from the outside in: black outline, a second black frame for the default look, grey
// face, then either the pushed look or the raised bevel, then the picture, the word and the focus
// outline.
void ButtonBody(const ButtonFace& f, StandardFace standard) {
  HDC dc = f.dc;
  const RECT r = f.client;
  RECT face{r.left, r.top, r.right, r.bottom};
  winapi::Frame(dc, face, kBlack);
  face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  if (f.defaultLook) {
    winapi::Frame(dc, face, kBlack);
    face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  }
  winapi::Fill(dc, face, kGrey);
  int shift = 0;
  // Pushed shows only a dark line along the top and left, and shift moves everything drawn inside
  // one pixel down and right.
  if (f.pushed) {
    winapi::Fill(dc, {face.left, face.top, face.right, face.top + 1}, kDarkGrey);
    winapi::Fill(dc, {face.left, face.top, face.left + 1, face.bottom}, kDarkGrey);
    shift = 1;
  } else {
    // Raised shows two nested rings of edges in white and dark grey.
    winapi::Edges(dc, face, kWhite, kDarkGrey);
    winapi::Edges(dc, {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1}, kWhite, kDarkGrey);
  }
  winapi::TextOptions o;
  o.singleLine = true;
  const std::string word = FaceWord(standard, f.text);
  // The word font goes in before measuring so ts matches what Text draws. LayOutFace selects and
  // restores the same font itself and measures this same word.
  HGDIOBJ oldFont = standard == StandardFace::None ? nullptr : SelectWordFont(dc);
  const SIZE ts = winapi::MeasureText(dc, word, face.right - face.left, o);
  const FaceLayout layout = LayOutFace(dc, r, f.defaultLook, standard, word);
  const int glyph = layout.glyph, gap = layout.gap;
  // Picture, gap and word are centred as one block. With a 16-pixel glyph, gap 3 and a 17-pixel
  // word on a button from 0 to 64, total is 36 and x0 is 14.
  const int total = glyph + gap + ts.cx;
  const int x0 = (r.left + r.right - total) / 2 + shift;
  const int cy = (r.top + r.bottom) / 2 + shift;
  // glyph is 0 for None, so a plain button draws only its text. The picture is centred vertically
  // on cy.
  if (glyph) Glyph(dc, {x0, cy - glyph / 2, x0 + glyph, cy - glyph / 2 + glyph}, standard);
  const int tx = x0 + glyph + gap, ty = cy - ts.cy / 2;
  SetTextColor(dc, f.enabled ? kBlack : kDarkGrey);
  winapi::Text(dc, {tx, ty, tx + ts.cx, ty + ts.cy}, word, o);
  // The focus outline reaches 2 pixels past the word on each side.
  if (f.focused) winapi::FocusRect(dc, {tx - 2, ty, tx + ts.cx + 2, ty + ts.cy});
  // oldFont is null for None, when no font was swapped in.
  if (oldFont) SelectObject(dc, oldFont);
}

// Draws a check box's or radio button's text from x, measured against the width left up to the
// client's right edge. ty centres it in a height of client.bottom, and the colour is black, or
// dark grey when disabled.
void Label(const ButtonFace& f, int x) {
  winapi::TextOptions o;
  o.singleLine = true;
  const SIZE ts = winapi::MeasureText(f.dc, f.text, f.client.right - x, o);
  const int ty = (f.client.bottom - ts.cy) / 2;
  SetTextColor(f.dc, f.enabled ? kBlack : kDarkGrey);
  winapi::Text(f.dc, {x, ty, x + ts.cx, ty + ts.cy}, f.text, o);
  // This focus outline reaches one pixel past the text on each side, not two as on push buttons.
  if (f.focused) winapi::FocusRect(f.dc, {x - 1, ty, x + ts.cx + 1, ty + ts.cy});
}

// A six-point tick of nearly the same shape as the Ok glyph, filling b in the caller's colour.
void CheckMark(HDC dc, const RECT& b, COLORREF color) {
  Shape(dc, b, {{0.0, 0.55}, {0.2, 0.38}, {0.4, 0.6}, {0.82, 0.05}, {1.0, 0.22}, {0.4, 0.95}}, color);
}

// Built row by row: row dy reaches half - |dy| pixels either side of c, so half = 2 gives rows 1,
// 3, 5, 3 and 1 pixels wide. The two end pixels of each row are then recoloured: upper for the top
// half and the middle row, lower below it.
void Diamond(HDC dc, POINT c, int half, COLORREF fill, COLORREF upper, COLORREF lower) {
  for (int dy = -half; dy <= half; ++dy) {
    const int reach = half - std::abs(dy);
    winapi::Fill(dc, {c.x - reach, c.y + dy, c.x + reach + 1, c.y + dy + 1}, fill);
    const COLORREF edge = dy <= 0 ? upper : lower;
    SetPixel(dc, c.x - reach, c.y + dy, edge);
    SetPixel(dc, c.x + reach, c.y + dy, edge);
  }
}

// The style's icon bits, masked with 0xF0, pick the picture; any other value draws nothing.
void MessageIcon(HDC dc, int x, int y, UINT icon) {
  const RECT box{x, y, x + 32, y + 32};
  switch (icon & 0xF0) {
    case 0x10:  // hand: a stop sign
      Shape(dc, box,
            {{0.30, 0.0}, {0.70, 0.0}, {1.0, 0.30}, {1.0, 0.70}, {0.70, 1.0}, {0.30, 1.0}, {0.0, 0.70}, {0.0, 0.30}},
            kRed);
      winapi::Fill(dc, {x + 6, y + 14, x + 26, y + 18}, kWhite);
      break;
    case 0x20:  // question
      // A blue disc with a white curl in a 16-pixel box above the centre, then a white stem and
      // dot below it.
      Disc(dc, box, kBlue);
      Shape(dc, {x + 8, y + 5, x + 24, y + 21}, Band(-30, 200, 0.42, 1.0), kWhite);
      winapi::Fill(dc, {x + 15, y + 19, x + 18, y + 23}, kWhite);
      winapi::Fill(dc, {x + 15, y + 25, x + 18, y + 28}, kWhite);
      break;
    case 0x30:  // exclamation: a warning triangle
      // A black triangle with a smaller yellow one inset over it leaves a black border; the bar
      // and dot go on top last.
      Shape(dc, box, {{0.5, 0.0}, {1.0, 0.97}, {0.0, 0.97}}, kBlack);
      Shape(dc, {x + 3, y + 4, x + 29, y + 30}, {{0.5, 0.0}, {1.0, 0.96}, {0.0, 0.96}}, kYellow);
      winapi::Fill(dc, {x + 15, y + 11, x + 18, y + 22}, kBlack);
      winapi::Fill(dc, {x + 15, y + 24, x + 18, y + 27}, kBlack);
      break;
    case 0x40:  // asterisk: information
      Disc(dc, box, kBlue);
      // A white dot above a taller white bar on the blue disc.
      winapi::Fill(dc, {x + 14, y + 6, x + 18, y + 10}, kWhite);
      winapi::Fill(dc, {x + 14, y + 13, x + 18, y + 26}, kWhite);
      break;
    default: break;
  }
}

}  // namespace platform::bwcc
