// What a gesture in the perspective view makes in Edit mode, by draw type:
// on the press (points, the tag, the spray, the second start of a box), on
// every move while the button is held (points and freehand lines, drawn at
// once) and on the release (everything else).
#include <cmath>
#include <string>

#include "bwcc/bwcc.h"
#include "editor/ops/dropping.h"
#include "editor/ops/spraying.h"
#include "editor/pictures/picture_bitmap.h"
#include "editor/views/perspective_view.h"
#include "editor/views/perspective_viewing.h"
#include "editor/views/saturate.h"
#include "editor/views/viewer.h"
#include "owl/input_dialog.h"

namespace {

constexpr double kFullCircle = 6.283185307179586;
// The most pieces one ring or fan may have: a turn angle so small that it
// asks for more is refused.
constexpr double kMostPieces = 1000000;
constexpr int kTagBufferSize = 100;
constexpr int kSprayPoints = 50;
constexpr int kSprayStepLimit = 500;

double Distance(double ax, double ay, double az, double bx, double by, double bz) {
  return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

// Calls piece(t) for t = 0, s, 2s, ... below a full circle, s the angle's
// magnitude.  The turn buttons make an angle negative and the turn dialog
// can make it 0: a negative angle sweeps the same circle, 0 (or not a
// number) adds nothing, and an angle that asks for too many pieces adds
// nothing and says so.  Gives the step taken, 0 for none.
template <class Piece>
double Sweep(double angle, Piece&& piece) {
  const double s = std::fabs(angle);
  if (!(s > 0.0)) return 0.0;
  if (!(std::ceil(kFullCircle / s) <= kMostPieces)) {
    BWCCMessageBox(nullptr, "\n\nThe turn angle asks for more than 1000000 pieces", "Warning", 0);
    return 0.0;
  }
  for (double t = 0.0; t < kFullCircle;) {
    piece(t, s);
    const double next = t + s;
    if (!(next > t)) break;
    t = next;
  }
  return s;
}

}  // namespace

// ---- the press -------------------------------------------------------------------

void TPerspectiveView::CreateOnPress(std::uint16_t x, std::uint16_t y) {
  const TAttributes attributes = Frame->CurrentAttributes;
  const COLORREF color = Frame->CurrentColor;
  switch (Frame->Options.DrawType) {
    case DRAW_POINT:
      Drawing->AddPoint(CursorX, CursorY, ZPos, attributes, color);
      break;
    case DRAW_BOX:
    case DRAW_SOLIDBOX:
      // The second gesture starts on the other plane: its point gives the
      // box its depth.
      if (ClickCount == 1) {
        const TVector3D s = MousePoint(x, y, DrawPos == 0 ? 1 : 0);
        StartX = s.x, StartY = s.y, StartZ = s.z;
        SetAnchor();
      }
      break;
    case DRAW_TAG: {
      // A cancelled dialog makes no tag.
      char text[kTagBufferSize] = "";
      const int answer = Frame->RunModal(new TInputDialog(this, "Text", "Please enter the text ", text, kTagBufferSize));
      // The dialog took the release of this press: the gesture ends here,
      // and the next press starts one of its own.
      EndGesture();
      if (answer == IDOK) Drawing->AddTag(float(StartX), float(StartY), ZPos, text);
      RedrawView();
      break;
    }
    case DRAW_SPRAY:
      SprayPoints(Drawing, Saturate<std::int16_t>(CursorX), Saturate<std::int16_t>(CursorY), Saturate<std::int16_t>(ZPos), kSprayPoints, kSprayStepLimit, attributes,
                  color);
      Frame->RedrawAllViews();
      break;
    default:
      break;
  }
}

// ---- a move with the button held --------------------------------------------------

void TPerspectiveView::CreateOnMove() {
  const TAttributes attributes = Frame->CurrentAttributes;
  const COLORREF color = Frame->CurrentColor;
  const Viewing v = ViewingNow();
  if (Frame->Options.DrawType == DRAW_POINT) {
    Drawing->AddPoint(CursorX, CursorY, ZPos, attributes, color);
    if (Drawing->PointCount > 0) v.Lit(editor::views::DrawPoint3D, ViewDC, *Drawing->PointList[Drawing->PointCount]);
    return;
  }
  // Freehand: a line from the cursor back to S, and S follows the cursor.
  const std::int32_t before = Drawing->LinesCount;
  Drawing->AddLines(CursorX, CursorY, ZPos, StartX, StartY, StartZ, attributes, color);
  StartX = CursorX, StartY = CursorY, StartZ = ZPos;
  if (Drawing->LinesCount > before) v.Lit(editor::views::DrawLine3D, ViewDC, *Drawing->LinesList[Drawing->LinesCount]);
}

// ---- the release -----------------------------------------------------------------

void TPerspectiveView::CreateOnRelease(std::uint16_t mouseY) {
  const TAttributes a = Frame->CurrentAttributes;
  const COLORREF color = Frame->CurrentColor;
  const double sx = StartX, sy = StartY, sz = StartZ, ex = EndX, ey = EndY, ez = EndZ;
  const double radius = Distance(sx, sy, sz, ex, ey, ez);
  const std::int16_t type = Frame->Options.DrawType;
  switch (type) {
    case DRAW_LINES:
      Drawing->AddLines(sx, sy, sz, ex, ey, ez, a, color);
      break;
    case DRAW_RECT:
      Drawing->AddRect(sx, sy, sz, sx, ey, sz, ex, ey, ez, ex, sy, ez, a, color);
      break;
    case DRAW_BAR:
      Drawing->AddBar(sx, sy, sz, sx, ey, sz, ex, ey, ez, ex, sy, ez, a, color);
      break;
    case DRAW_LIGHT:
      Drawing->AddLight(sx, sy, sz, radius, color);
      break;
    case DRAW_BOL:
      Drawing->AddBol(sx, sy, sz, radius, a, color, Frame->BolType);
      break;
    case DRAW_DISC:
      Drawing->AddDisc(sx, sy, sz, radius, a, color, 0, 0, 1);
      break;
    case DRAW_TRIANGLE:
      // The third corner mirrors E about the vertical through S, at S's
      // depth.
      Drawing->AddTriangle(sx, sy, sz, ex, ey, ez, 2 * sx - ex, ey, sz, a, color);
      break;
    case DRAW_CIRCLE:
      // A ring in the plane z = Sz about S.
      Sweep(Frame->XYTurnAngle, [&](double t, double s) {
        Drawing->AddLines(sx + radius * std::cos(t), sy + radius * std::sin(t), sz, sx + radius * std::cos(t + s),
                          sy + radius * std::sin(t + s), sz, a, color);
      });
      break;
    case DRAW_CONE: {
      // Triangles from the apex S to a rim in the plane y = Ey, of the
      // horizontal distance from S to E.
      const double r = std::sqrt(editor::ops::Square(ex - sx) + editor::ops::Square(ez - sz));
      Sweep(Frame->ZXTurnAngle, [&](double t, double s) {
        Drawing->AddTriangle(sx, sy, sz, sx + r * std::cos(t), ey, sz + r * std::sin(t), sx + r * std::cos(t - s), ey,
                             sz + r * std::sin(t - s), a, color);
      });
      break;
    }
    case DRAW_BITMAP:
      AddBitmapFromViewer();
      break;
    case DRAW_BOX:
    case DRAW_SOLIDBOX:
      if (++ClickCount == 1) {
        // The front face, with no depth yet; a box the drawing could not
        // add ends the gesture, so that the next one starts anew.
        const double face[12] = {sx, sy, sz, sx, ey, sz, ex, ey, ez, ex, sy, ez};
        double c[24];
        for (int k = 0; k < 12; ++k) c[k] = c[k + 12] = face[k];
        const bool solid = type == DRAW_SOLIDBOX;
        const std::int32_t before = solid ? Drawing->SolidBoxCount : Drawing->BoxCount;
        if (solid) Drawing->AddSolidBox(c, a, color);
        else Drawing->AddBox(c, a, color);
        const std::int32_t after = solid ? Drawing->SolidBoxCount : Drawing->BoxCount;
        if (after > before) RubberBox = *(solid ? Drawing->SolidBoxList : Drawing->BoxList)[after];
        else ClickCount = 0;
      } else {
        ClickCount = 0;
        CompleteBox(type, mouseY);
      }
      break;
    default:
      break;
  }
}

void TPerspectiveView::CompleteBox(std::int16_t drawType, std::uint16_t mouseY) {
  // The last box of the kind now drawn gets its back face; there is none
  // to complete in an empty list.
  const bool solid = drawType == DRAW_SOLIDBOX;
  const std::int32_t count = solid ? Drawing->SolidBoxCount : Drawing->BoxCount;
  if (count < 1) return;
  TBoxObject& box = *(solid ? Drawing->SolidBoxList : Drawing->BoxList)[count];
  if (DrawPos == 0) {
    box.Selected = 0;
    const double depth = std::uint16_t(Attr.H - mouseY);
    for (int k = 0; k < 4; ++k) box.Corner[k + 4] = {box.Corner[k].x, box.Corner[k].y, depth};
  } else {
    box.Corner[4] = {StartX, StartY, StartZ};
    box.Corner[5] = {StartX, EndY, StartZ};
    box.Corner[6] = {EndX, EndY, EndZ};
    box.Corner[7] = {EndX, StartY, EndZ};
  }
  box.Color = Frame->CurrentColor;
  // The box changed after it was added: a save in between must not let the
  // editor quit without asking.
  Drawing->Modified = 1;
}

void TPerspectiveView::AddBitmapFromViewer() {
  if (!Frame->ImageViewer) return;
  const editor::pictures::TViewerPicture& image = Frame->ImageViewer->Image;
  if (!image.Picture) return;
  const std::int32_t before = Drawing->BitmapCount;
  Drawing->AddBitmap(image.Width, image.Height, Frame->CurrentAttributes, StartX, StartY, StartZ, StartX, EndY,
                     StartZ, EndX, EndY, EndZ, EndX, StartY, EndZ, image.Name().c_str());
  if (Drawing->BitmapCount <= before) return;
  // Only what the picture holds, whatever size the record was given.
  editor::pictures::CopyPictureToColumns(image.Picture, *Drawing->BitmapList[Drawing->BitmapCount]);
}
