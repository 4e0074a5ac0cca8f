// Writes the seed corpus of the .3d fuzz target: small drawings that reach
// every kind of record, the selection and the bitmap paths.
//   make_seeds <folder>
#include <string>

#include "scene/drawing.h"
#include "winapi/modal.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  TAttributes a{};
  a.Texture = 3;
  a.Reflection = 0.5f;
  const double box[24] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 10, 10, 0, 10, 10, 10, 10, 0, 10, 10};

  TDrawing* d = NewDrawing();
  d->Save((dir + "/empty.3d").c_str(), 1);

  d->AddRect(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, a, 0x0000FF);
  d->AddBar(0, 0, 5, 4, 0, 5, 4, 4, 5, 0, 4, 5, a, 0x00FF00);
  d->AddTriangle(0, 0, 0, 3, 0, 0, 0, 3, 0, a, 0xFF0000);
  d->AddBox(box, a, 0x123456);
  d->AddSolidBox(box, a, 0x654321);
  d->AddBol(5, 5, 5, 2, a, 0xFFFFFF, 162);
  d->AddLight(0, -50, 0, 10, 0xFFFFFF);
  d->AddDisc(1, 2, 3, 4, a, 0x777777, 0, 0, 1);
  d->AddLines(0, 0, 0, 9, 9, 9, a, 0x0F0F0F);
  d->AddPoint(3, 3, 3, a, 0xF0F0F0);
  d->AddTag(1, 1, 1, "coordinates");
  d->Walls.UseFloor = 1;
  d->Walls.FloorColor = 0x808080;
  d->Save((dir + "/every_kind.3d").c_str(), 1);

  d->AddBitmap(3, 2, a, 0, 0, 0, 3, 0, 0, 3, 2, 0, 0, 2, 0, "pic.bmp");
  d->AddTextureBitmap(2, 3, "tex.gif");
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y) d->BitmapList[1]->Columns[x][y] = COLORREF(x * 16 + y);
  d->Save((dir + "/bitmaps.3d").c_str(), 1);

  d->RectList[1]->Selected = 1;
  d->BolList[1]->Selected = 1;
  d->Save((dir + "/selected.3d").c_str(), 0);
  delete d;

  // Picture names the exports must keep inside the scene's folder, each
  // texture mapped by a triangle.
  d = NewDrawing();
  const char* names[] = {"..\\..\\evil.gif", "/etc/x.gif", "c:autoexec.bmp", "say\"hi\".gif", "noext", "",
                         "wood.gif", "wood.bmp"};
  std::int16_t texture = 7;
  for (const char* name : names) {
    d->AddTextureBitmap(1, 1, name);
    d->TextureBitmapList[d->TextureBitmapCount]->Columns[0][0] = COLORREF(texture);
    TAttributes mapped = a;
    mapped.Texture = texture++;
    d->AddTriangle(0, 0, 0, 3, 0, 0, 0, 3, 0, mapped, 0xFF0000);
  }
  d->AddBitmap(1, 1, a, 0, 0, 0, 3, 0, 0, 3, 2, 0, 0, 2, 0, "../up.bmp");
  d->Save((dir + "/picture_names.3d").c_str(), 1);
  delete d;
  return 0;
}
