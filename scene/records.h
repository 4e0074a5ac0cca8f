// The value types of a drawing: points, the material and walls blocks, and
// the ten object records that hold the thirteen kinds of objects.
//
// Records are plain structures, allocated zero-filled one by one and owned by
// the drawing.  Fields come in their declared order; the .3d file stores them
// in orders of its own (drawing_file.h).  Fields marked "derived" are never
// stored: a program that needs them fills them after loading.
#pragma once

#include <cstdint>

#include "winapi/types.h"

// A point or a vector in view pixels: y grows downwards, z away from the
// viewer.
struct TVector3D {
  double x;
  double y;
  double z;
};

// The material block of every object but the tag, and of every wall.
struct TAttributes {
  std::int16_t Texture;    // 0 solid colour, 1..6 built-in patterns, 7.. texture bitmap (id - 6)
  std::int16_t Roughness;  // 0 and up
  std::int16_t Mapping;    // 0 ZX, 1 XY, 2 ZY, 3 XYZ
  float Diffusity;         // 0..1
  float Refraction;        // 0..1
  float Reflection;        // 0..1
  float Absorption;        // 0..1
  std::int16_t ColorUsage;  // 1 size colour to light intensity, 0 to ambience
};

// The room around the objects: colour, use switch and material of the five
// walls.  No geometry: each program places the walls itself.
struct TWalls {
  COLORREF FloorColor;
  COLORREF SkyColor;
  COLORREF BackColor;
  COLORREF LeftColor;
  COLORREF RightColor;
  std::int16_t UseFloor;  // 1 = present; note the order, unlike the colours'
  std::int16_t UseBack;
  std::int16_t UseSky;
  std::int16_t UseLeft;
  std::int16_t UseRight;
  TAttributes FloorAttributes;
  TAttributes SkyAttributes;
  TAttributes BackAttributes;
  TAttributes LeftAttributes;
  TAttributes RightAttributes;
};

// Kind codes: the draw type that makes one object of the kind.
enum : std::int16_t {
  DRAW_LINES = 0,
  DRAW_POINT = 1,
  DRAW_RECT = 2,
  DRAW_BAR = 3,
  DRAW_LIGHT = 4,
  DRAW_BOX = 6,
  DRAW_BOL = 7,
  DRAW_BITMAP = 8,
  DRAW_TAG = 9,
  DRAW_SOLIDBOX = 12,
  DRAW_TRIANGLE = 14,
  DRAW_DISC = 16,
};

// Bol types: how a sphere is drawn and hit.
enum : std::int16_t {
  BOL_WHOLE = 131,
  BOL_LEFT_HALF = 160,
  BOL_RIGHT_HALF = 161,
  BOL_LOWER_HALF = 162,
  BOL_UPPER_HALF = 163,
};

constexpr int kTagTextSize = 100;    // 99 characters and the terminator
constexpr int kBitmapNameSize = 80;  // 79 characters and the terminator

struct TRectObject {
  TVector3D Corner[4];  // in order around the figure
  TAttributes Attributes;
  COLORREF Color;
  std::int16_t Selected;
};

struct TBarObject {
  TVector3D Normal;  // derived: Edge1 x Edge2, length 1
  TVector3D Edge1;   // derived: Corner[1] - Corner[0]
  TVector3D Edge2;   // derived: Corner[3] - Corner[0]
  TVector3D Corner[4];
  COLORREF Color;
  std::int16_t Selected;
  TAttributes Attributes;
};

struct TTriangleObject {
  TVector3D Normal;  // derived: Edge1 x Edge2, length 1
  TVector3D Edge1;   // derived: Corner[1] - Corner[0]
  TVector3D Edge2;   // derived: Corner[2] - Corner[0]
  TVector3D Edge3;   // derived: Corner[0] - Corner[1]
  TVector3D Edge4;   // derived: Corner[2] - Corner[1]
  TVector3D Corner[3];
  TAttributes Attributes;
  COLORREF Color;
  std::int16_t Selected;
};

// Wireframe and solid boxes.  Corner[0..3] run along one face, Corner[4..7]
// along the opposite one, Corner[4 + i] joined to Corner[i].
struct TBoxObject {
  TVector3D Corner[8];
  COLORREF Color;
  std::int16_t Selected;
  TAttributes Attributes;
  TVector3D Edge[3];        // derived (solid boxes): C1 - C0, C3 - C0, C4 - C0
  TVector3D FaceNormal[3];  // derived (solid boxes): E0 x E1, E2 x E1, E0 x E2, length 1
};

// Bols (spheres, half spheres) and lamps.
struct TBolObject {
  TVector3D Center;
  double Radius;  // view pixels
  COLORREF Color;
  std::int16_t Selected;
  TAttributes Attributes;
  std::int16_t BolType;  // BOL_WHOLE .. BOL_UPPER_HALF; lamps carry BOL_WHOLE
};

struct TDiscObject {
  TVector3D Center;
  TVector3D Normal;  // stored as given when the disc was made
  TVector3D Rim[8];  // eight points of the rim
  double Radius;
  COLORREF Color;
  std::int16_t Selected;
  TAttributes Attributes;
};

// One line segment.
struct TLineObject {
  TVector3D Direction;  // derived: End - Start
  TVector3D Start;
  TVector3D End;
  COLORREF Color;
  std::int16_t Selected;
  TAttributes Attributes;
};

struct TPointObject {
  TVector3D Position;
  TAttributes Attributes;
  COLORREF Color;
  std::int16_t Selected;
};

struct TTagObject {
  TVector3D Position;
  char Text[kTagTextSize];  // zero-terminated
  std::int16_t Selected;    // not stored in files
};

// Picture bitmaps and texture bitmaps.  Pixel (x, y) is Columns[x][y], x
// left to right, y top to bottom.  The record owns its pixel store: an array
// of Width column pointers (plus spares), each column Height pixels (plus
// spares), the spares zero and never used.
struct TBitmapObject {
  TVector3D Normal;  // derived: Edge1 x Edge2, length 1
  TVector3D Edge1;   // derived: Corner[1] - Corner[0]
  TVector3D Edge2;   // derived: Corner[3] - Corner[0]
  char Name[kBitmapNameSize];  // file name and extension of the picture
  TVector3D Corner[4];         // the quadrilateral the picture lies on
  TAttributes Attributes;
  std::int16_t Selected;
  std::int32_t BitmapPoints;  // Width * Height - 1 when made by the drawing
  std::int16_t Width;
  std::int16_t Height;
  COLORREF** Columns;
};
