// Makes the art of the editor's resources:
//
//   daxel_make_art <resources/daxel>
//
// writes, in the sixteen colours of the old display:
//   daxel.ico     ICON_1, the frame: a wireframe cube and a ball on a floor
//                 grid;
//   view.ico      ICON_2, the four views (and their icons when minimised):
//                 the dotted room seen in perspective with a box in it;
//   viewer.ico    ICON_3, the image viewer: a framed picture of hills and
//                 a sun;
//   cursor.cur    CURSOR_1, the views' cursor: a cross hair with its hot
//                 spot at its middle;
//   status.bmp    BITMAP_1, the status bar: 64 x 20, a raised end at each
//                 side (columns 0-9 and 54-63) around a flat middle;
//   separator.bmp BITMAP_2, 10 x 20, the groove between two fields;
//   bkbrush.bmp   BKBRUSHBMP, the panel's background: a light grey weave.
// and the faces of the dialogs' picture buttons, each raised (up) and
// sunken with its picture one pixel lower right (down):
//   palette.bmp, palette_down.bmp   1300 and 3300, 64 x 48: a painter's
//                 palette with its paints and a brush;
//   rays.bmp, rays_down.bmp         1301 and 3301, 64 x 48: rays of light
//                 from a lamp falling on a surface;
//   bol_whole.bmp, bol_left.bmp, bol_right.bmp, bol_lower.bmp,
//   bol_upper.bmp and their _down faces: 1131, 1160 to 1163 and 3131, 3160
//                 to 3163, 28 x 24: a red sphere, or its left, right, lower
//                 or upper half, in front of three axes;
// and the faces of the controls panel's buttons (tools/panel_art.cpp):
//   button_<id>.bmp, button_<id>_down.bmp  id + 1000 and id + 3000 (the
//                 bol button 131 takes the bol faces above).
// Run it after a change and commit what it writes; a test checks that the
// committed files are what it makes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/art_picture.h"
#include "tools/panel_art.h"

namespace {

using namespace tools;

// An icon (hotX < 0) or a cursor file of one 4-bit picture with its mask.
bool WriteIconFile(const std::string& path, const Picture& p, int hotX = -1, int hotY = -1) {
  const bool cursor = hotX >= 0;
  const unsigned maskRow = unsigned(((p.w() + 31) / 32) * 4);
  const unsigned image = unsigned(((p.w() + 7) / 8) * 4 * p.h());
  const unsigned size = 40 + 64 + image + maskRow * unsigned(p.h());
  std::vector<std::uint8_t> out;
  Put16(out, 0), Put16(out, cursor ? 2 : 1), Put16(out, 1);
  out.push_back(std::uint8_t(p.w())), out.push_back(std::uint8_t(p.h())), out.push_back(16), out.push_back(0);
  if (cursor) Put16(out, unsigned(hotX)), Put16(out, unsigned(hotY));
  else Put16(out, 1), Put16(out, 4);
  Put32(out, size), Put32(out, 22);
  PutHeader(out, p.w(), p.h() * 2, image + maskRow * unsigned(p.h()));
  PutPixels(out, p);
  for (int y = p.h() - 1; y >= 0; --y)
    for (unsigned b = 0; b < maskRow; ++b) {
      std::uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        const int x = int(b * 8) + k;
        if (x < p.w() && p.at(x, y) == Clear) bits |= std::uint8_t(0x80 >> k);
      }
      out.push_back(bits);
    }
  return WriteFile(path, out);
}

// A rounded tile for the icons.
Picture Tile(Ink face, Ink edge) {
  Picture p(32, 32, Clear);
  p.Fill(2, 1, 29, 30, face);
  p.Fill(1, 2, 30, 29, face);
  p.Bevel(1, 1, 30, 30, edge, Black);
  p.Set(1, 1, Clear), p.Set(30, 1, Clear), p.Set(1, 30, Clear), p.Set(30, 30, Clear);
  return p;
}

bool MakeFrameIcon(const std::string& folder) {
  Picture p = Tile(Navy, Blue);
  // The floor: rows of dots, closer together towards the back.
  for (int row = 0; row < 4; ++row) {
    const int y = 28 - 2 * row, step = 3 - row / 2;
    for (int x = 4 + row * 2; x <= 27 - row * 2; x += step) p.Set(x, y, Silver);
  }
  // A wireframe cube: front face, back face, joins.
  p.Line(5, 10, 15, 10, White), p.Line(15, 10, 15, 20, White), p.Line(15, 20, 5, 20, White), p.Line(5, 20, 5, 10, White);
  p.Line(10, 5, 20, 5, Yellow), p.Line(20, 5, 20, 15, Yellow), p.Line(20, 15, 10, 15, Yellow), p.Line(10, 15, 10, 5, Yellow);
  p.Line(5, 10, 10, 5, White), p.Line(15, 10, 20, 5, White), p.Line(15, 20, 20, 15, White), p.Line(5, 20, 10, 15, White);
  p.Ball(23, 21, 5, White, Red, Maroon);
  return WriteIconFile(folder + "/daxel.ico", p);
}

bool MakeViewIcon(const std::string& folder) {
  Picture p = Tile(Black, Grey);
  // The room: floor and back wall as dots.
  for (int z = 0; z < 4; ++z) p.Dotted(3 + 2 * z, 28 - 2 * z, 27 - 2 * z, Fuchsia);
  for (int y = 7; y <= 19; y += 4) p.Dotted(10, 22, y, Silver);
  // A box.
  p.Line(12, 14, 19, 14, Aqua), p.Line(19, 14, 19, 21, Aqua), p.Line(19, 21, 12, 21, Aqua), p.Line(12, 21, 12, 14, Aqua);
  p.Line(15, 11, 22, 11, Teal), p.Line(22, 11, 22, 18, Teal), p.Line(12, 14, 15, 11, Aqua), p.Line(19, 14, 22, 11, Aqua);
  p.Line(19, 21, 22, 18, Aqua);
  p.Set(16, 17, Red);  // the cursor's dot
  return WriteIconFile(folder + "/view.ico", p);
}

bool MakeViewerIcon(const std::string& folder) {
  Picture p = Tile(Silver, White);
  p.Fill(5, 6, 26, 25, Blue);  // sky
  p.Bevel(4, 5, 27, 26, Grey, White);
  p.Ball(20, 11, 3, White, Yellow, Olive);
  for (int x = 5; x <= 26; ++x) {
    const int hill = 18 + std::abs(x - 12) / 2 - (x > 17 ? (x - 17) / 3 : 0);
    for (int y = hill; y <= 25; ++y) p.Set(x, y, y > 22 ? Green : Lime);
  }
  return WriteIconFile(folder + "/viewer.ico", p);
}

bool MakeCursor(const std::string& folder) {
  Picture p(32, 32, Clear);
  // A white cross with a black edge and an open middle.
  for (int k = 2; k <= 29; ++k) {
    if (k >= 13 && k <= 18) continue;
    p.Fill(k, 14, k, 16, Black);
    p.Fill(14, k, 16, k, Black);
  }
  for (int k = 3; k <= 28; ++k) {
    if (k >= 13 && k <= 18) continue;
    p.Set(k, 15, White);
    p.Set(15, k, White);
  }
  p.Set(15, 15, White);
  return WriteIconFile(folder + "/cursor.cur", p, 15, 15);
}

bool MakeStatusBitmaps(const std::string& folder) {
  Picture bar(64, 20, Silver);
  bar.Line(0, 0, 63, 0, White);
  bar.Line(0, 19, 63, 19, Grey);
  bar.Line(0, 18, 63, 18, Grey);
  // The ends: a raised knob each.
  for (int x0 : {0, 54}) {
    bar.Fill(x0 + 1, 2, x0 + 8, 17, Silver);
    bar.Bevel(x0 + 1, 2, x0 + 8, 17, White, Black);
    bar.Bevel(x0 + 2, 3, x0 + 7, 16, Silver, Grey);
    for (int y = 6; y <= 13; y += 3) bar.Line(x0 + 3, y, x0 + 6, y, Grey), bar.Line(x0 + 3, y + 1, x0 + 6, y + 1, White);
  }
  Picture separator(10, 20, Silver);
  separator.Line(0, 0, 9, 0, White);
  separator.Line(0, 19, 9, 19, Grey);
  separator.Line(0, 18, 9, 18, Grey);
  separator.Line(4, 2, 4, 17, Grey);
  separator.Line(5, 2, 5, 17, White);
  return WriteBmp(folder + "/status.bmp", bar) && WriteBmp(folder + "/separator.bmp", separator);
}

bool MakeBrush(const std::string& folder) {
  Picture p(8, 8, Silver);
  for (int k = 0; k < 8; ++k) {
    p.Set(k, k, Grey);
    p.Set((k + 4) % 8, 7 - k, White);
  }
  return WriteBmp(folder + "/bkbrush.bmp", p);
}

// ---- picture buttons ---------------------------------------------------------

// A button face of w x h: raised, or sunken when down.
Picture ButtonFace(int w, int h, bool down) {
  Picture p(w, h, Silver);
  p.Bevel(0, 0, w - 1, h - 1, down ? Grey : White, down ? White : Black);
  if (!down) p.Bevel(1, 1, w - 2, h - 2, Silver, Grey);
  return p;
}

// A painter's palette: a flat kidney of wood with a thumb hole, six paints
// and a brush lying across it.  d shifts the picture for the down face.
void DrawPalette(Picture& p, int d) {
  const int cx = 31 + d, cy = 24 + d;
  for (int y = -17; y <= 17; ++y)
    for (int x = -26; x <= 26; ++x) {
      // An ellipse with a bite out of its lower right.
      const double e = (x * x) / (26.0 * 26.0) + (y * y) / (17.0 * 17.0);
      const int bx = x - 17, by = y - 12;
      if (e > 1.0 || bx * bx + by * by < 60) continue;
      p.Set(cx + x, cy + y, e > 0.82 ? Maroon : Olive);
    }
  // The thumb hole.
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x)
      if (x * x + y * y <= 10) p.Set(cx + 10 + x, cy + 3 + y, Silver);
  // The paints.
  const struct {
    int x, y;
    Ink ink;
  } paints[] = {{-17, -4, Red}, {-11, -11, Yellow}, {-2, -13, Lime}, {7, -11, Blue}, {14, -5, White}, {-16, 6, Fuchsia}};
  for (const auto& paint : paints)
    for (int y = -2; y <= 2; ++y)
      for (int x = -3; x <= 3; ++x)
        if (x * x + 2 * y * y <= 10) p.Set(cx + paint.x + x, cy + paint.y + y, paint.ink);
  // The brush: a handle from the lower left and a red tip in the paint.
  p.Line(cx - 6, cy + 14, cx + 14, cy - 8, Black);
  p.Line(cx - 5, cy + 14, cx + 15, cy - 8, Maroon);
  p.Line(cx - 6, cy + 15, cx + 14, cy - 7, Maroon);
  p.Fill(cx + 14, cy - 11, cx + 16, cy - 9, Grey);
  p.Fill(cx + 16, cy - 13, cx + 18, cy - 11, Red);
}

// A lamp at the top left whose rays fall on a grey floor seen from above
// the horizon; each ray leaves a bright spot where it lands.
void DrawRays(Picture& p, int d) {
  // The surface, a band of rows that widen toward the viewer.
  for (int y = 30; y <= 43; ++y) {
    const int inset = (43 - y) / 2;
    for (int x = 4 + inset; x <= 59 - inset; ++x) p.Set(x + d, y + d, y % 3 == 0 ? Grey : Silver);
  }
  p.Line(10 + d, 30 + d, 53 + d, 30 + d, Black);
  p.Line(4 + d, 43 + d, 59 + d, 43 + d, Black);
  p.Line(4 + d, 43 + d, 10 + d, 30 + d, Black);
  p.Line(59 + d, 43 + d, 53 + d, 30 + d, Black);
  // The lamp and its rays.
  p.Ball(12 + d, 10 + d, 5, White, Yellow, Olive);
  const int ends[][2] = {{20, 36}, {32, 34}, {44, 38}, {54, 33}};
  for (const auto& e : ends) {
    p.Line(15 + d, 13 + d, e[0] + d, e[1] + d, Yellow);
    p.Fill(e[0] - 1 + d, e[1] + d, e[0] + 1 + d, e[1] + d, White);
  }
  // One ray bounces off toward the top right.
  p.Line(32 + d, 34 + d, 52 + d, 8 + d, Olive);
  p.Line(49 + d, 8 + d, 52 + d, 8 + d, Olive);
  p.Line(52 + d, 8 + d, 52 + d, 11 + d, Olive);
}

// Which part of the sphere a bol type shows.
enum class BolPart { Whole, Left, Right, Lower, Upper };

// Three axes from a corner behind the sphere, and the sphere in front,
// whole or cut, its cut face a darker red.
void DrawBol(Picture& p, int d, BolPart part) {
  const int ox = 8 + d, oy = 17 + d;
  p.Line(ox, oy, 25 + d, oy, Navy);        // x to the right
  p.Line(ox, oy, ox, 2 + d, Navy);         // y up
  p.Line(ox, oy, 2 + d, 22 + d, Navy);     // z toward the viewer
  p.Set(25 + d, oy - 1, Navy), p.Set(25 + d, oy + 1, Navy);
  p.Set(ox - 1, 3 + d, Navy), p.Set(ox + 1, 3 + d, Navy);
  const int cx = 15 + d, cy = 11 + d, r = 7;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int dd = x * x + y * y;
      if (dd > r * r + r) continue;
      const bool kept = part == BolPart::Whole || (part == BolPart::Left && x <= 0) ||
                        (part == BolPart::Right && x >= 0) || (part == BolPart::Lower && y >= 0) ||
                        (part == BolPart::Upper && y <= 0);
      if (!kept) continue;
      const bool cut = (part == BolPart::Left && x == 0) || (part == BolPart::Right && x == 0) ||
                       (part == BolPart::Lower && y == 0) || (part == BolPart::Upper && y == 0);
      const bool rim = dd * 10 > (r * r) * 6 && x + y > 0;
      p.Set(cx + x, cy + y, cut ? Maroon : rim ? Maroon : Red);
    }
  // The highlight where the light falls, if that part is shown.
  const int hx = -3, hy = -3;
  const bool lit = part == BolPart::Whole || part == BolPart::Left || part == BolPart::Upper;
  if (lit) p.Set(cx + hx, cy + hy, White), p.Set(cx + hx + 1, cy + hy, White), p.Set(cx + hx, cy + hy + 1, White);
}

bool MakeButtonFaces(const std::string& folder) {
  bool ok = true;
  for (int down = 0; down <= 1; ++down) {
    const std::string suffix = down ? "_down.bmp" : ".bmp";
    Picture palette = ButtonFace(64, 48, down);
    DrawPalette(palette, down);
    Picture rays = ButtonFace(64, 48, down);
    DrawRays(rays, down);
    ok = ok && WriteBmp(folder + "/palette" + suffix, palette) && WriteBmp(folder + "/rays" + suffix, rays);
    const struct {
      const char* name;
      BolPart part;
    } bols[] = {{"whole", BolPart::Whole},
                {"left", BolPart::Left},
                {"right", BolPart::Right},
                {"lower", BolPart::Lower},
                {"upper", BolPart::Upper}};
    for (const auto& b : bols) {
      Picture face = ButtonFace(28, 24, down);
      DrawBol(face, down, b.part);
      ok = ok && WriteBmp(folder + "/bol_" + b.name + suffix, face);
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <resources/daxel>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const bool ok = MakeFrameIcon(folder) && MakeViewIcon(folder) && MakeViewerIcon(folder) && MakeCursor(folder) &&
                  MakeStatusBitmaps(folder) && MakeBrush(folder) && MakeButtonFaces(folder) && MakePanelFaces(folder);
  if (!ok) std::fprintf(stderr, "could not write the art in %s\n", folder.c_str());
  return ok ? 0 : 1;
}
