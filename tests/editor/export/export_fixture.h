// The drawing the exporters' expected files are written for: one object of
// every kind (two bols, a half one among them), coordinates negative,
// fractional and huge, refracting, reflecting and texture-mapped materials,
// a selected object, two texture bitmaps, a picture bitmap and two walls.
// The expected files in fixtures/ hold what each language makes of it.
#pragma once

#include <memory>

#include "scene/drawing.h"

namespace editor::exports::testing {

inline std::unique_ptr<TDrawing> Empty() {
  TDrawingCapacities small;
  small.rect = small.bar = small.light = small.box = small.bol = small.lines = small.point = 8;
  small.bitmap = small.tag = small.solidbox = small.triangle = small.texturebitmap = small.disc = 8;
  return std::unique_ptr<TDrawing>(NewDrawing(small));
}

inline TAttributes Material(std::int16_t texture, float diffusity, float refraction, float reflection) {
  TAttributes a{};
  a.Texture = texture;
  a.Diffusity = diffusity;
  a.Refraction = refraction;
  a.Reflection = reflection;
  a.Absorption = 0.125f;  // never written
  a.Roughness = 3;        // never written
  return a;
}

// A box of corners (x0..x1, y0..y1, z0..z1), face 0-1-2-3 at z0.
inline void BoxCorners(double x0, double y0, double z0, double x1, double y1, double z1, double (&c)[24]) {
  const double corners[24] = {x0, y0, z0, x1, y0, z0, x1, y1, z0, x0, y1, z0,
                              x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1};
  for (int i = 0; i < 24; ++i) c[i] = corners[i];
}

inline std::unique_ptr<TDrawing> Fixture() {
  auto d = Empty();
  const TAttributes plain = Material(0, 0.5f, 0, 0);
  const TAttributes refracting = Material(0, 0.75f, 0.5f, 0.25f);
  const TAttributes reflecting = Material(0, 0.5f, 0, 0.9f);

  d->AddLines(-10.5, 20.25, -30, 40, -50.125, 60.75, plain, RGB(255, 128, 0));
  d->AddRect(-20, -20, 10, 20, -20, 10, 20, 20, 10, -20, 20, 10, reflecting, RGB(0, 0, 255));
  d->RectList[1]->Selected = 1;
  double c[24];
  BoxCorners(0, 0, 0, 10, 10, 10, c);
  d->AddBox(c, Material(7, 0.5f, 0, 0), RGB(0, 255, 0));
  d->AddPoint(1.5, -2.5, 3.5, plain, RGB(255, 255, 255));
  d->AddBar(-100, -100, 200, 100, -100, 200, 100, 100, 200, -100, 100, 200, Material(8, 1, 0, 0), RGB(64, 64, 64));
  d->AddTriangle(0, 0, 0, 10, 0, 0, 0, 10, 0, Material(9, 0.5f, 0, 0), RGB(255, 0, 0));
  BoxCorners(50, 50, 50, 60, 60, 60, c);
  d->AddSolidBox(c, refracting, RGB(255, 0, 255));
  d->AddBol(-40.5, 30, 100, 15.25, refracting, RGB(200, 100, 50), BOL_RIGHT_HALF);
  d->AddBol(1e20, -1e20, 1e20, 2.5, plain, RGB(10, 20, 30), BOL_WHOLE);
  d->AddLight(0, -200, -100, 20, RGB(255, 255, 255));
  d->AddTag(1, 2, 3, "never written");
  d->AddDisc(0, 0, 0, 5, plain, RGB(1, 2, 3), 0, 0, 1);

  // Texture bitmap 1: 2 x 1, red then blue; 2: 1 x 2, green over white,
  // its name with a directory that the picture file must not keep.
  d->AddTextureBitmap(2, 1, "wood.gif");
  d->TextureBitmapList[1]->Columns[0][0] = RGB(255, 0, 0);
  d->TextureBitmapList[1]->Columns[1][0] = RGB(0, 0, 255);
  d->AddTextureBitmap(1, 2, "..\\stone.bmp");
  d->TextureBitmapList[2]->Columns[0][0] = RGB(0, 255, 0);
  d->TextureBitmapList[2]->Columns[0][1] = RGB(255, 255, 255);
  d->AddBitmap(2, 2, Material(0, 1, 0, 0), -50, -50, 250, 50, -50, 250, 50, 50, 250, -50, 50, 250, "photo.bmp");
  TBitmapObject& photo = *d->BitmapList[1];
  photo.Columns[0][0] = RGB(10, 20, 30);
  photo.Columns[1][0] = RGB(40, 50, 60);
  photo.Columns[0][1] = RGB(70, 80, 90);
  photo.Columns[1][1] = RGB(100, 110, 120);

  d->Walls.UseBack = 1;
  d->Walls.BackColor = RGB(0, 0, 128);
  d->Walls.BackAttributes = Material(0, 0.5f, 0, 0);
  d->Walls.UseFloor = 1;
  d->Walls.FloorColor = RGB(128, 128, 128);
  d->Walls.FloorAttributes = Material(8, 0.5f, 0, 0.25f);
  return d;
}

}  // namespace editor::exports::testing
