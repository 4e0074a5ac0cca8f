// Writes the seed corpus of the dialogs-on-records fuzz target: drawings
// whose records hold what no dialog should trust (NaN, infinities, 1e300,
// texture ids and other small numbers out of range, texture bitmaps 0 wide
// or very tall).
//   make_dialog_seeds <folder>
#include <limits>
#include <string>

#include "scene/drawing.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const double dnan = std::numeric_limits<double>::quiet_NaN(), dinf = std::numeric_limits<double>::infinity();

  // One object of each kind on every coordinate value, its attributes wild.
  const double values[] = {dnan, dinf, -dinf, 1e300, -1e300};
  const char* names[] = {"nan", "inf", "minus_inf", "huge", "minus_huge"};
  for (int v = 0; v < 5; ++v) {
    const double c = values[v];
    TAttributes a{};
    a.Texture = std::int16_t(v % 2 ? 32767 : -3);
    a.Roughness = std::int16_t(v % 2 ? -1 : 32767);
    a.Mapping = std::int16_t(v % 2 ? 9 : -1);
    a.ColorUsage = std::int16_t(v % 2 ? 7 : -1);
    a.Diffusity = v == 0 ? nan : v == 1 ? inf : 1e30f;
    a.Refraction = v == 2 ? -inf : -1e30f;
    a.Reflection = nan;
    a.Absorption = 2.5f;
    const double box[24] = {c, 0, 0, 1, c, 0, 1, 1, c, 0, 1, 0, c, c, 1, 1, 0, 1, 1, 1, 1, 0, 1, c};
    TDrawing* d = NewDrawing();
    d->AddRect(c, 0, 0, 1, c, 0, 1, 1, c, 0, 1, 0, a, 0xFF);
    d->AddBar(c, 0, 5, 4, 0, 5, 4, c, 5, 0, 4, 5, a, 0xFF00);
    d->AddTriangle(c, 0, 0, 3, c, 0, 0, 3, c, a, 0xFF0000);
    d->AddBox(box, a, 0x123456);
    d->AddSolidBox(box, a, 0x654321);
    d->AddBol(c, 5, 5, c, a, 0xFFFFFF, std::int16_t(v % 2 ? 9999 : -1));
    d->AddLight(0, c, 0, c, 0xFFFFFF);
    d->AddDisc(1, c, 3, c, a, 0x777777, c, 0, 1);
    d->AddLines(c, 0, 0, 9, c, 9, a, 0x0F0F0F);
    d->AddPoint(c, c, c, a, 0xF0F0F0);
    d->AddTag(c, 1, 1, "wild");
    d->AddBitmap(2, 2, a, c, 0, 0, 3, 0, 0, 3, 2, 0, 0, 2, c, "pic.bmp");
    d->Walls.UseFloor = std::int16_t(v % 2 ? 1 : 77);
    d->Walls.FloorAttributes = a;
    d->Save((dir + "/" + names[v] + ".3d").c_str(), 1);
    delete d;
  }

  // Texture bitmaps without columns and taller than any control, named by
  // objects within and past the range.
  TDrawing* d = NewDrawing();
  d->AddTextureBitmap(0, 5000, "empty_tall.bmp");
  d->AddTextureBitmap(1, 3000, "thin_tall.bmp");
  d->AddTextureBitmap(3000, 1, "wide_flat.bmp");
  d->AddTextureBitmap(5, 0, "no_rows.bmp");
  TAttributes a{};
  for (std::int16_t texture : {7, 8, 9, 10, 11, 12, 100}) {
    a.Texture = texture;
    d->AddBar(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0);
  }
  d->Save((dir + "/odd_textures.3d").c_str(), 1);
  delete d;
  return 0;
}
