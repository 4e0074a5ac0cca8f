// The texture-bitmap browser from the material dialog's "See Bitmap List":
// stepping with "Next" and "Last", and its two ways of painting a texture
// bitmap into its 127 x 69-unit picture, pixel by pixel.
#include "dialog_test_support.h"

namespace editor::testing {
namespace {

constexpr int kPicture = IDC_BITMAPSHOWER_PICTURE, kName = IDC_BITMAPSHOWER_NAME, kNext = IDC_BITMAPSHOWER_NEXT,
              kLast = IDC_BITMAPSHOWER_LAST;

// Each test drives the browser through the material dialog's button, so the textures it shows are
// whatever the fixture's drawing holds when Browse runs.
class BitmapShower : public DialogsTest {
 protected:
  // The browser over the drawing's textures, worked by script.
  void Browse(std::function<void(HWND)> script) {
    Run(CM_SETATTRIBUTES, [&](HWND material) {
      // The browser's script is queued before the See List click because that click opens the
      // browser modally and returns only after the script's OK has closed it; the material
      // dialog's own OK follows.
      ModalResponder::Get().DriveNextDialog([&](HWND shower) {
        script(shower);
        Click(shower, IDOK);
      });
      Click(material, IDC_MATERIAL_SEE_LIST);
      Click(material, IDOK);
    });
    // The recorded dialogs are taken here so a later Browse in the same test starts with none of
    // this one's records.
    ModalResponder::Get().TakeDialogs();
  }
  static platform::Surface PictureOf(HWND shower) { return ClientPicture(GetDlgItem(shower, kPicture)); }
  // A texture of w x h whose pixel (x, y) tells its place.
  void AddPlaced(int w, int h, const char* name) {
    drawing().AddTextureBitmap(w, h, name);
    // The code relies on the texture just added sitting at index TextureBitmapCount of the list.
    TBitmapObject& t = *drawing().TextureBitmapList[drawing().TextureBitmapCount];
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) t.Columns[x][y] = Place(x, y);
  }
  // Red and green are the low bytes of x and y, and blue packs their high bits with its lowest bit
  // set, so no placed pixel is pure black; for example, (300, 5) gives RGB(44, 5, 17).
  static COLORREF Place(int x, int y) { return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8) | 1); }
};

// Last moves to the following texture and Next to the one before, and neither passes an end: from
// one.bmp, three Lasts show two, three, three, and three Nexts show two, one, one.
TEST_F(BitmapShower, NextStepsBackAndLastStepsOnWithinTheTextures) {
  for (const char* name : {"one.bmp", "two.gif", "three.tga"}) AddPlaced(4, 4, name);
  std::vector<std::string> shown;
  Browse([&](HWND d) {
    shown.push_back(TextOf(d, kName));
    for (int button : {kLast, kLast, kLast, kNext, kNext, kNext}) {
      Click(d, button);
      shown.push_back(TextOf(d, kName));
    }
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"one.bmp", "two.gif", "three.tga", "three.tga", "two.gif", "one.bmp",
                                             "one.bmp"}));
}

// A 20 x 20 texture fits inside the picture unscaled, so pixel (x, y) of the control is texture
// pixel (x, y); column and row 0 and 19 are black along with the rest of the field.
TEST_F(BitmapShower, ASmallTextureShowsAtFullScaleOnBlackWithoutItsOuterRing) {
  AddPlaced(20, 20, "small.bmp");
  Browse([&](HWND d) {
    const platform::Surface p = PictureOf(d);
    // With two pixels per dialog unit, 127 units come to 254 pixels across.
    EXPECT_EQ(p.width(), 254) << "127 units";
    EXPECT_EQ(p.height(), 138) << "69 units";
    int wrong = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        const bool inside = x >= 1 && x <= 18 && y >= 1 && y <= 18;
        wrong += p.Get(x, y) != (inside ? Place(x, y) : RGB(0, 0, 0));
      }
    EXPECT_EQ(wrong, 0);
  });
}

// Each step is the integer ratio of texture size to picture size, per axis; for 600 x 10 in 254 x
// 138 it is 2 across and 0 down, so every row repeats texture row 0, while 300 x 200 gives 1 and
// 1, its top left unscaled.
TEST_F(BitmapShower, ALargerTextureIsSampledEvenRowsAndColumnsOfItsSize) {
  const struct {
    const char* what;
    int w, h;
  } cases[] = {{"4096 x 4096", 4096, 4096},
               {"wider and less tall: every row its first", 600, 10},
               {"taller and less wide: every column its first", 30, 500},
               {"less than twice the control: its top left", 300, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarting per case leaves the drawing with only that case's texture.
    Start();
    AddPlaced(c.w, c.h, "large.bmp");
    Browse([&](HWND d) {
      const platform::Surface p = PictureOf(d);
      const int W = p.width(), H = p.height();
      int wrong = 0;
      for (int y = 1; y <= H - 2; ++y)
        for (int x = 1; x <= W - 2; ++x) wrong += p.Get(x, y) != Place(x * (c.w / W), y * (c.h / H));
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(p.Get(0, 0), RGB(0, 0, 0)) << "the ring is the control's own black";
    });
  }
}

TEST_F(BitmapShower, ATextureWithoutPixelsShowsTheBlackField) {
  // A width of 0 with a height of 1000 gives a texture with no pixels to paint.
  drawing().AddTextureBitmap(0, 1000, "none.bmp");  // as a damaged file may hold it
  AddPlaced(8, 8, "after.bmp");
  Browse([&](HWND d) {
    const platform::Surface p = PictureOf(d);
    int lit = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) lit += p.Get(x, y) != RGB(0, 0, 0);
    EXPECT_EQ(lit, 0);
    // Stepping on to the 8 x 8 texture and back checks that the empty one repaints the field black
    // instead of keeping what was drawn.
    Click(d, kLast);
    EXPECT_EQ(PictureOf(d).Get(3, 3), Place(3, 3));
    Click(d, kNext);
    EXPECT_EQ(PictureOf(d).Get(3, 3), RGB(0, 0, 0)) << "the previous picture wiped";
  });
}

}  // namespace
}  // namespace editor::testing
