// What a gesture in the perspective view makes, by draw type, cursor rule
// and edit mode: the exact records, their colour and material, the rings
// and fans at any turn angle, the tag dialog, the spray, the bitmap from the
// viewer's picture and the two-gesture boxes.
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/editor/views/gesture_support.h"
#include "winapi/mouse_capture.h"

namespace editor::testing {
namespace {

using Types = std::initializer_list<std::int16_t>;

// The colour every record made in the Creation tests should carry, set as the frame's current
// colour in SetUp.
constexpr COLORREF kColor = RGB(10, 20, 30);
// Every value is nonzero, so a record whose material is left zeroed or filled from anywhere but
// the frame's current attributes fails ExpectMaterial.
const TAttributes kMaterial{3, 7, 1, 0.25f, 0.5f, 0.75f, 0.125f, 1};

// Compares the material field by field against kMaterial, so a failure names the field that
// differs; what labels the record kind.
void ExpectMaterial(const TAttributes& a, const char* what) {
  EXPECT_EQ(a.Texture, kMaterial.Texture) << what;
  EXPECT_EQ(a.Roughness, kMaterial.Roughness) << what;
  EXPECT_EQ(a.Mapping, kMaterial.Mapping) << what;
  EXPECT_EQ(a.Diffusity, kMaterial.Diffusity) << what;
  EXPECT_EQ(a.Refraction, kMaterial.Refraction) << what;
  EXPECT_EQ(a.Reflection, kMaterial.Reflection) << what;
  EXPECT_EQ(a.Absorption, kMaterial.Absorption) << what;
  EXPECT_EQ(a.ColorUsage, kMaterial.ColorUsage) << what;
}

// The quad of S and E: S, (Sx, Ey, Sz), E, (Ex, Sy, Ez).
void ExpectQuad(const TVector3D* c, const TVector3D& s, const TVector3D& e) {
  // Corners 1 and 3 mix S and E: with S = (0, 0, 5) and E = (4, 3, 5) they are (0, 3, 5) and (4,
  // 0, 5), so the quad spans S's x to E's x and S's y to E's y.
  ExpectAt(c[0], s, "corner 0");
  ExpectAt(c[1], {s.x, e.y, s.z}, "corner 1");
  ExpectAt(c[2], e, "corner 2");
  ExpectAt(c[3], {e.x, s.y, e.z}, "corner 3");
}

// Sets the frame's current colour and material before each test, so the checks can tell records
// that take the frame's values from records that do not.
class Creation : public GestureTest {
 protected:
  void SetUp() override {
    GestureTest::SetUp();
    frame()->CurrentColor = kColor;
    frame()->CurrentAttributes = kMaterial;
  }
};

// Each case runs once per cursor rule (drawPos 0 maps in the screen plane, 1 onto the plane) and
// once per edit mode, from a cleared drawing each time.
TEST_F(Creation, EachDrawTypeMakesItsRecordsFromStartAndEnd) {
  struct Case {
    const char* name;
    std::int16_t type;
    // Compared against Objects over the whole drawing, so a gesture that also adds a record of
    // some other kind fails.
    int objects;  // what the gesture adds, of every kind
    // The check receives the press, the release and the midway move, each mapped by At with the
    // case's drawPos.
    std::function<void(const TDrawing&, const TVector3D& s, const TVector3D& e, const TVector3D& mid)> check;
  };
  const Case cases[] = {
      {"line", DRAW_LINES, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.LinesCount, 1);
         ExpectAt(d.LinesList[1]->Start, s, "start");
         ExpectAt(d.LinesList[1]->End, e, "end");
         EXPECT_EQ(d.LinesList[1]->Color, kColor);
         ExpectMaterial(d.LinesList[1]->Attributes, "line");
       }},
      {"rect", DRAW_RECT, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.RectCount, 1);
         ExpectQuad(d.RectList[1]->Corner, s, e);
         EXPECT_EQ(d.RectList[1]->Color, kColor);
         ExpectMaterial(d.RectList[1]->Attributes, "rect");
       }},
      {"bar", DRAW_BAR, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.BarCount, 1);
         ExpectQuad(d.BarList[1]->Corner, s, e);
         EXPECT_EQ(d.BarList[1]->Color, kColor);
         ExpectMaterial(d.BarList[1]->Attributes, "bar");
       }},
      {"lamp", DRAW_LIGHT, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.LightCount, 1);
         ExpectAt(d.LightList[1]->Center, s, "centre");
         // The lamp's radius is the distance from S to E, and it stays a whole bol although the
         // frame asks for lower halves.
         EXPECT_DOUBLE_EQ(d.LightList[1]->Radius, Distance(s, e));
         EXPECT_EQ(d.LightList[1]->Color, kColor);
         EXPECT_EQ(d.LightList[1]->BolType, BOL_WHOLE);
       }},
      {"bol", DRAW_BOL, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.BolCount, 1);
         ExpectAt(d.BolList[1]->Center, s, "centre");
         EXPECT_DOUBLE_EQ(d.BolList[1]->Radius, Distance(s, e));
         EXPECT_EQ(d.BolList[1]->Color, kColor);
         // Unlike the lamp, the bol takes the frame's BolType, set to BOL_LOWER_HALF below.
         EXPECT_EQ(d.BolList[1]->BolType, BOL_LOWER_HALF);
         ExpectMaterial(d.BolList[1]->Attributes, "bol");
       }},
      {"disc", DRAW_DISC, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.DiscCount, 1);
         ExpectAt(d.DiscList[1]->Center, s, "centre");
         // The disc's normal is (0, 0, 1) whatever the gesture.
         ExpectAt(d.DiscList[1]->Normal, {0, 0, 1}, "normal");
         EXPECT_DOUBLE_EQ(d.DiscList[1]->Radius, Distance(s, e));
         EXPECT_EQ(d.DiscList[1]->Color, kColor);
         ExpectMaterial(d.DiscList[1]->Attributes, "disc");
       }},
      {"triangle", DRAW_TRIANGLE, 1,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.TriangleCount, 1);
         ExpectAt(d.TriangleList[1]->Corner[0], s, "corner 0");
         ExpectAt(d.TriangleList[1]->Corner[1], e, "corner 1");
         // The third corner mirrors E's x about S at E's y and S's z: S.x = 2, E.x = 5 gives x =
         // -1.
         ExpectAt(d.TriangleList[1]->Corner[2], {2 * s.x - e.x, e.y, s.z}, "the mirrored corner");
         EXPECT_EQ(d.TriangleList[1]->Color, kColor);
       }},
      {"ring", DRAW_CIRCLE, 126,
       [](const TDrawing& d, auto s, auto e, auto) {
         // With a step of 0.05 radians the ring needs 126 segments, since 125 steps reach only
         // 6.25 of the full turn of about 6.283.
         ASSERT_EQ(d.LinesCount, 126);
         const double r = Distance(s, e);
         ExpectAt(d.LinesList[1]->Start, {s.x + r, s.y, s.z}, "first start");
         for (int i = 1; i <= 126; ++i) {
           const TLineObject& l = *d.LinesList[i];
           EXPECT_NEAR(std::hypot(l.Start.x - s.x, l.Start.y - s.y), r, 1e-9);
           EXPECT_EQ(l.Start.z, s.z);
           EXPECT_EQ(l.End.z, s.z);
           if (i < 126) {
             EXPECT_NEAR(l.End.x, d.LinesList[i + 1]->Start.x, 1e-9);
           }
         }
         // The last segment reaches past the first start.
         const TLineObject& last = *d.LinesList[126];
         // 126 steps reach 6.3 radians, so atan2 gives 6.3 - 2 pi, about 0.017 radians past the
         // first start.
         EXPECT_NEAR(std::atan2(last.End.y - s.y, last.End.x - s.x), 126 * 0.05 - 2 * 3.141592653589793, 1e-9);
       }},
      {"fan", DRAW_CONE, 126,
       [](const TDrawing& d, auto s, auto e, auto) {
         ASSERT_EQ(d.TriangleCount, 126);
         // The fan's radius is measured in the x-z plane; the rim lies at E's y and the apex at S.
         const double r = std::hypot(e.x - s.x, e.z - s.z);
         const TTriangleObject& first = *d.TriangleList[1];
         ExpectAt(first.Corner[1], {s.x + r, e.y, s.z}, "rim at angle 0");
         // The second rim corner sits at -0.05 radians, so the fan turns the opposite way from its
         // first rim corner at angle 0.
         EXPECT_NEAR(first.Corner[2].x, s.x + r * std::cos(-0.05), 1e-9);
         EXPECT_NEAR(first.Corner[2].z, s.z + r * std::sin(-0.05), 1e-9);
         for (int i = 1; i <= 126; ++i) {
           const TTriangleObject& t = *d.TriangleList[i];
           ExpectAt(t.Corner[0], s, "apex");
           EXPECT_EQ(t.Corner[1].y, e.y);
           EXPECT_NEAR(std::hypot(t.Corner[2].x - s.x, t.Corner[2].z - s.z), r, 1e-9);
         }
       }},
      {"point", DRAW_POINT, 3,
       [](const TDrawing& d, auto s, auto e, auto mid) {
         // One point for the press, one for each move and none for the release: the gesture moves
         // through the midpoint, then to E.
         ASSERT_EQ(d.PointCount, 3);
         ExpectAt(d.PointList[1]->Position, s, "the press");
         ExpectAt(d.PointList[2]->Position, mid, "a move");
         ExpectAt(d.PointList[3]->Position, e, "the last move");
         EXPECT_EQ(d.PointList[3]->Color, kColor);
         ExpectMaterial(d.PointList[3]->Attributes, "point");
       }},
      {"freehand", DRAW_FREEHAND, 2,
       [](const TDrawing& d, auto s, auto e, auto mid) {
         // Each freehand line runs from the new cursor back to the previous one: mid to S first,
         // then E to mid.
         ASSERT_EQ(d.LinesCount, 2);
         ExpectAt(d.LinesList[1]->Start, mid, "first start");
         ExpectAt(d.LinesList[1]->End, s, "first end");
         ExpectAt(d.LinesList[2]->Start, e, "second start");
         ExpectAt(d.LinesList[2]->End, mid, "second end");
       }},
      {"type 5", 5, 0, [](const TDrawing&, auto, auto, auto) {}},
      {"unknown type", 40, 0, [](const TDrawing&, auto, auto, auto) {}},
  };
  // Read by the bol case and ignored by the lamp case.
  frame()->BolType = BOL_LOWER_HALF;
  const int x0 = 200, y0 = 150, x1 = 260, y1 = 190;
  for (const Case& c : cases)
    for (std::int16_t drawPos : {0, 1})
      for (std::int16_t mode : {kEditMode, kCorrectMode}) {
        SCOPED_TRACE(std::string(c.name) + (drawPos ? ", on the plane" : ", in the screen plane") +
                     (mode == kEditMode ? ", Edit" : ", Correct"));
        drawing().Clear();
        // Reset each round so every round starts from the same view state whatever the earlier
        // gestures left.
        view().ZPos = 10;
        Use(c.type, drawPos, mode);
        Gesture(x0, y0, x1, y1);
        // The release clears ButtonDown in both modes, including Correct mode, which makes
        // nothing.
        EXPECT_EQ(view().ButtonDown, 0);
        if (mode == kCorrectMode) {
          EXPECT_EQ(Objects(drawing()), 0) << "Correct mode makes nothing";
          continue;
        }
        EXPECT_EQ(Objects(drawing()), c.objects);
        // The midpoint is taken in integer pixels: (230, 170).
        c.check(drawing(), At(x0, y0, drawPos), At(x1, y1, drawPos), At((x0 + x1) / 2, (y0 + y1) / 2, drawPos));
      }
}

// No Clear between the five types, so the records build up and the counts below are totals over
// all five clicks.
TEST_F(Creation, AClickInPlaceMakesDegenerateObjects) {
  for (std::int16_t type : Types{DRAW_LINES, DRAW_BOL, DRAW_DISC, DRAW_CIRCLE, DRAW_CONE}) {
    Use(type);
    MoveIn(View(), 300, 200);
    Down(300, 200);
    Up(300, 200);
  }
  const TDrawing& d = drawing();
  const TVector3D s = At(300, 200, 0);
  // One line from the line click plus the ring's 126 segments, all of no length.
  ASSERT_EQ(d.LinesCount, 1 + 126);
  for (int i = 1; i <= d.LinesCount; ++i) {
    ExpectAt(d.LinesList[i]->Start, s, "every line starts at S");
    ExpectAt(d.LinesList[i]->End, s, "and ends there");
  }
  ASSERT_EQ(d.BolCount, 1);
  EXPECT_EQ(d.BolList[1]->Radius, 0);
  ASSERT_EQ(d.DiscCount, 1);
  EXPECT_EQ(d.DiscList[1]->Radius, 0);
  // The fan's 126 triangles all collapse onto S because the radius is zero.
  ASSERT_EQ(d.TriangleCount, 126);
  for (int i = 1; i <= 126; ++i)
    for (const TVector3D& c : d.TriangleList[i]->Corner) ExpectAt(c, s, "every corner at S");
}

// The piece count follows the step's magnitude: 0.05 and -0.05 both give 126, 1.0 gives 7 (six
// steps reach only 6), and -1e300 exceeds a full turn in one step, giving one piece.
TEST_F(Creation, RingsAndFansTakeTheAngleByItsMagnitudeAndRefuseAbsurdOnes) {
  struct Angle {
    double angle;
    int pieces;
    bool warned;
  };
  const Angle angles[] = {{0.05, 126, false}, {-0.05, 126, false}, {1.0, 7, false},        {0.0, 0, false},
                          {std::nan(""), 0, false}, {1e-12, 0, true}, {-1e300, 1, false}};
  for (const Angle& a : angles) {
    SCOPED_TRACE(a.angle);
    for (std::int16_t type : Types{DRAW_CIRCLE, DRAW_CONE}) {
      drawing().Clear();
      // Both turn angles are set so the ring and the fan see the same step.
      frame()->XYTurnAngle = frame()->ZXTurnAngle = a.angle;
      Use(type);
      Gesture(200, 150, 250, 170);
      EXPECT_EQ(type == DRAW_CIRCLE ? drawing().LinesCount : drawing().TriangleCount, a.pieces);
      // Taking the boxes empties the record, so each round counts only the warnings of its own
      // gesture.
      const auto boxes = ModalResponder::Get().TakeMessageBoxes();
      ASSERT_EQ(boxes.size(), a.warned ? 1u : 0u);
      if (a.warned) {
        EXPECT_EQ(boxes[0].caption, "Warning");
      }
    }
  }
}

// Points and freehand segments are painted during the drag, before any release.
TEST_F(Creation, PointsAndFreehandLinesShowBeforeTheRelease) {
  for (std::int16_t type : Types{DRAW_POINT, DRAW_FREEHAND}) {
    SCOPED_TRACE(type);
    drawing().Clear();
    view().RedrawView();
    Use(type);
    const platform::Surface clean = ClientPicture(View());
    MoveIn(View(), 150, 150);
    Down(150, 150);
    Drag(180, 160);
    Drag(210, 200);
    const platform::Surface during = ClientPicture(View());
    // Where the last segment or point lies: at the cursor of the last move.
    const POINT p = Screen(At(210, 200, 0));
    EXPECT_EQ(during.Get(p.x, p.y), RGB(10, 20, 30));
    // Two points differ in at least 2 pixels; the two freehand segments across the drag cover at
    // least 40.
    EXPECT_GE(Differences(during, clean), type == DRAW_POINT ? 2 : 40);
    // The release ends this gesture before the next type is chosen.
    Up(210, 200);
  }
}

// Each answer is queued before the gesture that opens the dialog; the cancelled one must add no
// tag, even with text typed.
TEST_F(Creation, TheTagTakesTheTypedTextAndNothingWhenCancelled) {
  Use(DRAW_TAG);
  ModalResponder::Get().AnswerInputDialog(IDOK, "a tag");
  Gesture(200, 150, 240, 150);
  ModalResponder::Get().AnswerInputDialog(IDCANCEL, "typed, then cancelled");
  Gesture(300, 100, 320, 120);
  const auto dialogs = ModalResponder::Get().TakeInputDialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].request.caption, "Text");
  EXPECT_EQ(dialogs[0].request.prompt, "Please enter the text ");
  // The dialog opens empty with a 100-character buffer, owned by the perspective view.
  EXPECT_EQ(dialogs[0].request.text, "");
  EXPECT_EQ(dialogs[0].request.bufferSize, 100);
  EXPECT_EQ(dialogs[0].request.owner, View());
  ASSERT_EQ(drawing().TagCount, 1);
  EXPECT_STREQ(drawing().TagList[1]->Text, "a tag");
  // The tag sits at the press, not at the release.
  ExpectAt(drawing().TagList[1]->Position, At(200, 150, 0), "at S and the cursor's depth");
}

TEST_F(Creation, ADragAfterATagMakesItsObjectFromItsOwnPress) {
  // The tag's dialog takes the release of its press: no release reaches
  // the view.
  Use(DRAW_TAG);
  ModalResponder::Get().AnswerInputDialog(IDOK, "a tag");
  MoveIn(View(), 100, 100);
  Down(100, 100);
  // The press alone ends the tag's gesture because the dialog takes its release.
  EXPECT_EQ(view().ButtonDown, 0) << "the gesture ended with the dialog";
  Use(DRAW_BOL);
  Gesture(300, 200, 340, 200);
  ASSERT_EQ(drawing().TagCount, 1);
  ASSERT_EQ(drawing().BolCount, 1);
  ExpectAt(drawing().BolList[1]->Center, At(300, 200, 0), "the bol's own press");
  // A 40-pixel drag gives a radius of 40 here, measured from the bol's own press rather than the
  // tag's.
  EXPECT_DOUBLE_EQ(drawing().BolList[1]->Radius, 40);
  EXPECT_EQ(ModalResponder::Get().TakeInputDialogs().size(), 1u);
}

TEST_F(Creation, AReleaseOutsideTheViewStillEndsItsGesture) {
  RECT client;
  GetClientRect(View(), &client);
  Use(DRAW_LINES);
  MoveIn(View(), 100, 100);
  Down(100, 100);
  // The drag and release land 100 pixels right of the client area.
  Drag(client.right + 100, 150);  // over the panel
  Up(client.right + 100, 150);
  EXPECT_EQ(view().ButtonDown, 0);
  // Capture is released even though the release came from outside the view.
  EXPECT_EQ(GetCapture(), nullptr) << "the mouse is let go";
  ASSERT_EQ(drawing().LinesCount, 1) << "the release reached the view";
  ExpectAt(drawing().LinesList[1]->Start, At(100, 100, 0), "the press");
  // The end point is clamped to the last client column.
  ExpectAt(drawing().LinesList[1]->End, At(client.right - 1, 150, 0), "the view's edge");
  // A click of its own makes a line of no length where it is.
  Gesture(300, 300, 300, 300);
  ASSERT_EQ(drawing().LinesCount, 2);
  ExpectAt(drawing().LinesList[2]->Start, At(300, 300, 0), "the click");
  ExpectAt(drawing().LinesList[2]->End, At(300, 300, 0), "the click");
  // The orthographic views hold the mouse for their drags too.
  HWND xy = frame()->XYView->HWindow;
  // Restoring the XY view and processing messages gives it a client size to clamp against.
  ShowWindow(xy, SW_RESTORE);
  ProcessMessages();
  GetClientRect(xy, &client);
  MouseIn(xy, 20, 20, Mouse::Down);
  MouseIn(xy, -200, 20, Mouse::Move);
  MouseIn(xy, -200, 20, Mouse::Up);
  ASSERT_EQ(drawing().LinesCount, 3);
  // A release at x = -200 clamps to the left edge, which the XY view maps as minus half the client
  // width.
  EXPECT_EQ(drawing().LinesList[3]->End.x, 0 - client.right / 2) << "the XY view's left edge";
  // Dragging is cleared, so the XY view's gesture has ended too.
  EXPECT_EQ(frame()->XYView->Dragging, 0);
}

TEST_F(Creation, TheSprayRedrawsOnThePressAndAgainOnTheRelease) {
  Use(DRAW_SPRAY);
  view().RedrawView();
  const platform::Surface clean = ClientPicture(View());
  MoveIn(View(), 275, 212);
  Down(275, 212);
  // The press alone adds all 49 spray points, each in the current colour.
  EXPECT_EQ(drawing().PointCount, 49);
  for (int i = 1; i <= 49; ++i) EXPECT_EQ(drawing().PointList[i]->Color, kColor);
  // The points show at once, the cursor's dot gone with the redraw.
  EXPECT_GT(Differences(ClientPicture(View()), clean), 5);
  HDC dc = GetDC(View());
  // A red pixel planted after the press shows whether the release repaints the view.
  SetPixel(dc, 3, 3, RGB(255, 0, 0));
  ReleaseDC(View(), dc);
  Up(275, 212);
  // The repaint gives the background black at (3, 3).
  EXPECT_EQ(ClientPicture(View()).Get(3, 3), RGB(0, 0, 0)) << "the release redraws";
  // The release redraws but adds no points.
  EXPECT_EQ(drawing().PointCount, 49);
}

class Bitmaps : public Creation {
 protected:
  // A picture of w x h pixels, each its own colour, put into the viewer as
  // an import would, with the viewer's size given apart.
  void SetPicture(int w, int h, std::int16_t width, std::int16_t height) {
    TViewer& v = *frame()->ImageViewer;
    HDC screen = GetDC(v.HWindow);
    // The bitmap is made compatible with the viewer's screen DC and painted through a memory DC.
    HBITMAP b = CreateCompatibleBitmap(screen, w, h);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, b);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) SetPixel(mem, x, y, Pixel(x, y));
    // Restoring the old object before DeleteDC leaves the bitmap unselected when the viewer takes
    // it.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(v.HWindow, screen);
    pictures::TViewerPicture& image = v.Image;
    // The previous picture is deleted before the new handle replaces it.
    if (image.Picture) DeleteObject(image.Picture);
    image.Picture = b;
    image.Width = width;
    image.Height = height;
    // The path mixes both separators; the bitmap's name must come after the last of either kind,
    // giving "sun.bmp".
    image.FileName = "c:\\pictures/sky\\sun.bmp";
  }
  // Distinct per pixel for the sizes used: x up to 4 gives red up to 41, y up to 3 gives green up
  // to 62.
  static COLORREF Pixel(int x, int y) { return RGB(10 * x + 1, 20 * y + 2, 3); }
};

TEST_F(Bitmaps, TheBitmapTakesTheViewersPictureOnTheQuad) {
  Use(DRAW_BITMAP);
  Gesture(200, 150, 260, 190);
  // Without a picture in the viewer, the gesture makes no bitmap.
  EXPECT_EQ(drawing().BitmapCount, 0) << "no picture, no bitmap";

  SetPicture(4, 3, 4, 3);
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(drawing().BitmapCount, 1);
  const TBitmapObject& b = *drawing().BitmapList[1];
  EXPECT_STREQ(b.Name, "sun.bmp");
  EXPECT_EQ(b.Width, 4);
  EXPECT_EQ(b.Height, 3);
  ExpectQuad(b.Corner, At(200, 150, 0), At(260, 190, 0));
  ExpectMaterial(b.Attributes, "bitmap");
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(b.Columns[x][y], Pixel(x, y)) << x << ", " << y;
}

// A 5 x 4 record over a 2 x 2 picture: the record keeps the viewer's size, and only the four real
// pixels are copied.
TEST_F(Bitmaps, ASizeBeyondThePictureCopiesOnlyWhatThePictureHolds) {
  // A record larger than its picture (the viewer keeps the two in step;
  // the copy must not trust it to).
  SetPicture(2, 2, 5, 4);
  Use(DRAW_BITMAP);
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(drawing().BitmapCount, 1);
  const TBitmapObject& b = *drawing().BitmapList[1];
  ASSERT_EQ(b.Width, 5);
  ASSERT_EQ(b.Height, 4);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(b.Columns[x][y], x < 2 && y < 2 ? Pixel(x, y) : 0u) << x << ", " << y;
}

class Boxes : public Creation {};

// The first gesture makes both quads at the front and sets ClickCount to 1; the second gives the
// depth and sets it back to 0.
TEST_F(Boxes, TwoGesturesGiveTheFrontFaceThenTheDepth) {
  for (std::int16_t type : Types{DRAW_BOX, DRAW_SOLIDBOX}) {
    SCOPED_TRACE(type);
    drawing().Clear();
    Use(type);
    Gesture(200, 150, 260, 190);
    ASSERT_EQ(view().ClickCount, 1);
    const bool solid = type == DRAW_SOLIDBOX;
    TBoxObject** list = solid ? drawing().SolidBoxList : drawing().BoxList;
    ASSERT_EQ(solid ? drawing().SolidBoxCount : drawing().BoxCount, 1);
    const TVector3D s = At(200, 150, 0), e = At(260, 190, 0);
    ExpectQuad(list[1]->Corner, s, e);
    ExpectQuad(list[1]->Corner + 4, s, e);
    // The second gesture: the colour of that moment, Selected cleared, the
    // back face at the window's height less the release's y.
    list[1]->Selected = 1;
    // The box takes the colour current at the second gesture, not the first.
    frame()->CurrentColor = RGB(200, 0, 0);
    Gesture(270, 100, 280, 125);
    EXPECT_EQ(view().ClickCount, 0);
    ASSERT_EQ(solid ? drawing().SolidBoxCount : drawing().BoxCount, 1);
    const TBoxObject& box = *list[1];
    // The back face lies at 425 less the release's y: 425 - 125 = 300.
    for (int k = 0; k < 4; ++k) ExpectAt(box.Corner[k + 4], {box.Corner[k].x, box.Corner[k].y, 300}, "back");
    EXPECT_EQ(box.Selected, 0);
    EXPECT_EQ(box.Color, RGB(200, 0, 0));
    // Restores the colour so the next draw type starts like the first.
    frame()->CurrentColor = kColor;
  }
}

TEST_F(Boxes, OnThePlaneTheSecondGestureGivesTheBackQuad) {
  Use(DRAW_BOX, 1);
  Gesture(200, 150, 260, 190);
  // The second press maps by the screen-plane rule, the release by the
  // plane's.
  Gesture(210, 160, 230, 180);
  ASSERT_EQ(drawing().BoxCount, 1);
  const TBoxObject& box = *drawing().BoxList[1];
  // The press maps in the screen plane at depth 425 - 160 = 265; the release maps onto the plane.
  const TVector3D s = At(210, 160, 0, 425 - 160), e = At(230, 180, 1);
  ExpectQuad(box.Corner + 4, s, e);
}

TEST_F(Boxes, TheClickCountOutlivesTheDrawTypeAndAnEmptyListTakesNothing) {
  // A solid box there before; the first gesture makes a wireframe box, the
  // second, with solid boxes chosen, completes the last solid box.
  const double c[24] = {};
  drawing().AddSolidBox(c, {}, RGB(1, 1, 1));
  Use(DRAW_BOX);
  Gesture(200, 150, 260, 190);
  Use(DRAW_SOLIDBOX);
  Gesture(200, 150, 260, 100);
  // The second gesture completes the last solid box, the one already there, at 425 - 100 = 325.
  EXPECT_EQ(drawing().SolidBoxList[1]->Corner[4].z, 325);
  // The wireframe box from the first gesture keeps its depth of 10.
  EXPECT_EQ(drawing().BoxList[1]->Corner[4].z, 10) << "the wireframe box keeps no depth";
  // A first gesture, its box deleted, and the second gesture finds none.
  Use(DRAW_BOX);
  Gesture(200, 150, 260, 190);
  ASSERT_EQ(view().ClickCount, 1);
  // Both wireframe boxes are deleted, so the box list is empty when the second gesture comes.
  drawing().DeleteBox(2, 1);
  drawing().DeleteBox(1, 1);
  Gesture(200, 150, 260, 100);
  // ClickCount returns to 0 even though there was no box to complete.
  EXPECT_EQ(view().ClickCount, 0);
  EXPECT_EQ(drawing().BoxCount, 0);
  EXPECT_EQ(drawing().SolidBoxList[1]->Corner[4].z, 325) << "no other record written";
}

TEST_F(Boxes, TheDepthMarksTheDrawingChangedAfterASave) {
  Use(DRAW_BOX);
  Gesture(200, 150, 260, 190);
  // Cleared by hand to stand for a save; the depth gesture alone must set it again.
  drawing().Modified = 0;  // as a save leaves it
  Gesture(200, 150, 260, 100);
  EXPECT_EQ(drawing().Modified, 1);
}

}  // namespace
}  // namespace editor::testing
