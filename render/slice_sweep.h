// The slice renderer's picture: a plane z = Depth, parallel to the screen,
// moves from the far end of the view frame towards the viewer, one step
// per tick.  At each depth every object is cut by the plane; the cut (a
// segment across a bar, a triangle or a bitmap, a circle or half circle of
// a bol, a short piece of a line or of a rect's or box's edge) is shaded by
// the lamps and their distance, blended with what the picture already holds
// by the object's transparency, and projected point by point into the
// picture.  Nearer slices are drawn later and cover farther ones; there is
// no depth buffer.
//
// The sweep visits at each tick only the records the plane cuts: at Start
// it sorts the records by the depth of their far ends, and as the plane
// comes nearer the records it reaches join those it cuts and the ones it
// has left behind go; those it cuts are drawn in the drawing's order, as a
// slice that tries every record draws them.  A plane that goes back (a
// step below 0, a depth that is not a number) has every record looked at.
//
// The picture is a memory bitmap selected into a memory device context.
// The records are those of a prepared drawing (solid boxes turned into
// bars, derived normals filled); lamps only give light, and only their
// centres count.
#pragma once

#include <cstdint>
#include <vector>

#include "renderlib/ray_math.h"
#include "scene/drawing.h"
#include "winapi/types.h"

namespace render {

constexpr float kStartDepth = 300.0f;
constexpr float kEndDepth = -300.0f;
constexpr float kDepthStep = 0.2f;
constexpr std::int32_t kDefaultMaxViewed = 3000;

// What render does after every load: every solid box becomes six bars (the
// solid-box list ends empty and without an array), then line directions,
// and edges and normals of bars, triangles and picture bitmaps.  The
// records keep the coordinates of the file.  False, with the drawing as it
// was, when memory for the bars runs out.
bool PrepareScene(TDrawing& drawing);

// The light of the lamps at a point of a flat object of normal n and base
// colour (r, g, b): per lamp the colour times the distance falloff
// |(maxViewed - dist) / maxViewed| and the angle term |angle / pi| between
// the normal and the way from the lamp to the point (1 when the normal
// faces the lamp), summed and limited to 255.  A normal or a lamp direction
// without length has no angle; it counts as a right angle.
renderlib::TFloatColor ShadeFlat(const TVector3D& point, const TVector3D& normal, float r, float g, float b,
                                 const TDrawing& drawing, std::int32_t maxViewed);

// The parallelogram coordinates (u along c1 - c0, v along c3 - c0) of a
// point of a bitmap: solved from x and y, then z, scaled by 0.9 and kept
// within 0 to 1.
void BitmapCoords(const TVector3D& p, const TVector3D& c0, const TVector3D& c1, const TVector3D& c3, double& u,
                  double& v);

// The depths strictly between which the plane may cut a record.
struct TDepthRange {
  double nearest, farthest;
};

class TSweep {
 public:
  // What one tick did.
  struct TStep {
    float depth;          // of the plane drawn
    bool finished;        // the plane reached the end of the view frame
    RECT changed;         // the part of the picture drawn into (empty: left >= right)
    std::int64_t points;  // the points of the cuts drawn (a line's piece counts one)
    std::int64_t tried;   // the records the slice was tried on: those whose depths hold the plane
  };

  // From the start depth again, with the drawing's records as they are now.
  void Start(float startDepth = kStartDepth, float depthStep = kDepthStep);
  // Another drawing, for the sweep to go on with from its depth.
  void SetDrawing(const TDrawing* drawing);
  // One step: the plane moves nearer by DepthStep (in 32-bit reals); at or
  // beyond EndDepth the sweep is finished, and the slice at that depth is
  // still drawn.
  TStep Tick(HDC picture);
  // Draws the slice at depth d into the picture and says where, trying
  // every record of the drawing.
  RECT DrawSlice(HDC picture, double d);

  // Not owned; null draws nothing.  Point it elsewhere through SetDrawing,
  // or before Start.
  const TDrawing* Drawing = nullptr;
  float Depth = kStartDepth;
  float DepthStep = kDepthStep;
  float EndDepth = kEndDepth;
  std::int32_t MaxViewed = kDefaultMaxViewed;  // never 0
  double Scale = 1000.0;
  double EyeDistance = 1000.0;
  double CenterX = 0;
  double CenterY = 0;

 private:
  enum class TKind : std::uint8_t { Bar, Triangle, Bitmap, Bol, Line, Rect, Box };
  // A record some depth cuts: which it is, and where.
  struct TRecord {
    TDepthRange range;
    const void* record;  // the drawing's TBarObject, TBolObject, ... by kind
    TKind kind;
  };
  // The drawing's records in order, sorted anew.
  void Sort();
  // The records the plane cuts at depth d, from those it cut at the last.
  void Follow(double d);

  std::vector<TRecord> records_;          // in the order the slices draw them
  std::vector<std::int32_t> byFarthest_;  // records_ by their far ends, farthest first
  std::vector<std::int32_t> cut_;         // those the plane cuts at followed_, in order
  std::size_t entered_ = 0;               // byFarthest_ up to here lie beyond followed_ at their far ends
  double followed_ = 0;
  bool following_ = false;  // cut_ and entered_ are those of followed_
  bool sorted_ = false;     // records_ and byFarthest_ are those of sortedFor_
  const TDrawing* sortedFor_ = nullptr;
};

}  // namespace render
