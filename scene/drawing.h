// The drawing: the walls block and, for each of the thirteen object kinds, a
// count, a capacity and a one-based list of pointers to records.
//
// Records of a kind sit in slots 1..count; slot 0 is never used, and nothing
// may read a slot above count.  Deleting moves the kind's last record into
// the hole, so indices change on delete: code that deletes while walking a
// list looks at the same index again.  A list of capacity N holds N - 1
// records before it first grows, by 100 slots at a time.
//
// The drawing owns every list, every record and every bitmap's pixel store.
// Failures to allocate are shown as "Could not allocate a new ..." warnings;
// nothing else the container does shows a message.
#pragma once

#include <cstdint>

#include "scene/records.h"

// How many kinds of objects a drawing holds.
constexpr int kKindCount = 13;

class TDrawing {
 public:
  // Initial capacities, in the order of the counts.
  explicit TDrawing(const std::int32_t (&capacities)[kKindCount]);
  TDrawing(std::int32_t rect, std::int32_t bar, std::int32_t light, std::int32_t box, std::int32_t bol,
           std::int32_t lines, std::int32_t point, std::int32_t bitmap, std::int32_t tag,
           std::int32_t solidbox, std::int32_t triangle, std::int32_t texturebitmap, std::int32_t disc);
  ~TDrawing();
  TDrawing(const TDrawing&) = delete;
  TDrawing& operator=(const TDrawing&) = delete;

  // Frees every record and sets every count and Modified to 0; the lists keep
  // their size, the capacities and Walls stay.
  void Clear();

  // ---- adding (each sets Modified; none reports success but by the count) --
  void AddTag(double x, double y, double z, const char* text);
  void AddRect(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
               double z2, double x3, double y3, double z3, TAttributes attributes, COLORREF color);
  void AddTriangle(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                   double y2, double z2, TAttributes attributes, COLORREF color);
  void AddBar(double x0, double y0, double z0, double x1, double y1, double z1, double x2, double y2,
              double z2, double x3, double y3, double z3, TAttributes attributes, COLORREF color);
  void AddBol(double x, double y, double z, double radius, TAttributes attributes, COLORREF color,
              std::int16_t bolType);
  void AddDisc(double x, double y, double z, double radius, TAttributes attributes, COLORREF color,
               double nx, double ny, double nz);
  // Corner coordinates as 24 values: Corner[0] x, y, z, then Corner[1] ... Corner[7].
  void AddBox(const double (&c)[24], TAttributes attributes, COLORREF color);
  void AddSolidBox(const double (&c)[24], TAttributes attributes, COLORREF color);
  void AddLight(double x, double y, double z, double radius, COLORREF color);
  void AddLines(double x1, double y1, double z1, double x2, double y2, double z2, TAttributes attributes,
                COLORREF color);
  void AddPoint(double x, double y, double z, TAttributes attributes, COLORREF color);
  void AddTextureBitmap(std::int32_t width, std::int32_t height, const char* name);
  void AddBitmap(std::int32_t width, std::int32_t height, TAttributes attributes, double x0, double y0,
                 double z0, double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                 double y3, double z3, const char* name);

  // ---- deleting: index 1..count; without force only a selected record -----
  void DeleteRect(std::int32_t index, std::int16_t force);
  void DeleteTriangle(std::int32_t index, std::int16_t force);
  void DeleteBar(std::int32_t index, std::int16_t force);
  void DeleteBol(std::int32_t index, std::int16_t force);
  void DeleteDisc(std::int32_t index, std::int16_t force);
  void DeleteSolidBox(std::int32_t index, std::int16_t force);
  void DeleteBox(std::int32_t index, std::int16_t force);
  void DeleteLight(std::int32_t index, std::int16_t force);
  void DeleteLines(std::int32_t index, std::int16_t force);
  void DeletePoint(std::int32_t index, std::int16_t force);
  void DeleteTag(std::int32_t index, std::int16_t force);
  void DeleteBitmap(std::int32_t index, std::int16_t force);
  // Whatever its selection.  Texture ids elsewhere are not touched.
  void DeleteTextureBitmap(std::int32_t index);

  // ---- growing by 100 slots: 1 when grown, 0 (nothing changed) on failure --
  std::int16_t GrowRectList();
  std::int16_t GrowBarList();
  std::int16_t GrowLightList();
  std::int16_t GrowBoxList();
  std::int16_t GrowSolidBoxList();
  std::int16_t GrowBolList();
  std::int16_t GrowLinesList();
  std::int16_t GrowPointList();
  std::int16_t GrowBitmapList();
  std::int16_t GrowTagList();
  std::int16_t GrowTriangleList();
  std::int16_t GrowTextureBitmapList();
  std::int16_t GrowDiscList();

  // ---- the .3d file (drawing_file.cpp) -------------------------------------
  // Replaces the drawing by the file's content: 1, or 0 after a message.
  std::int16_t Load(const char* path);
  // Appends the file's objects (selected) and takes over its walls block.
  void Merge(const char* path);
  // Writes every object (all = 1) or only the selected ones and every texture
  // bitmap.  The previous file is replaced only by a complete new one:
  // returns 1, or 0 after a message with the previous file left as it was.
  std::int16_t Save(const char* path, std::int16_t all);

  // ---- data, in declared order ---------------------------------------------
  TWalls Walls;
  std::int16_t Modified;       // 1 after any add or delete
  std::int16_t RedrawRequest;  // set by callers, read and reset by the editor's timer

  std::int32_t RectCount;
  std::int32_t BarCount;
  std::int32_t LightCount;
  std::int32_t BoxCount;
  std::int32_t BolCount;
  std::int32_t LinesCount;
  std::int32_t PointCount;
  std::int32_t BitmapCount;
  std::int32_t TagCount;
  std::int32_t SolidBoxCount;
  std::int32_t TriangleCount;
  std::int32_t TextureBitmapCount;
  std::int32_t DiscCount;

  std::int32_t RectCapacity;
  std::int32_t BarCapacity;
  std::int32_t LightCapacity;
  std::int32_t BoxCapacity;
  std::int32_t SolidBoxCapacity;
  std::int32_t BolCapacity;
  std::int32_t LinesCapacity;
  std::int32_t PointCapacity;
  std::int32_t BitmapCapacity;
  std::int32_t TagCapacity;
  std::int32_t DiscCapacity;
  std::int32_t TriangleCapacity;
  std::int32_t TextureBitmapCapacity;

  TBitmapObject** TextureBitmapList;
  TLineObject** LinesList;
  TRectObject** RectList;
  TBarObject** BarList;
  TPointObject** PointList;
  TBitmapObject** BitmapList;
  TBoxObject** BoxList;
  TBoxObject** SolidBoxList;
  TBolObject** BolList;
  TDiscObject** DiscList;
  TTagObject** TagList;
  TBolObject** LightList;
  TTriangleObject** TriangleList;
};

// The list capacities a drawing starts with unless its caller has others.
struct TDrawingCapacities {
  std::int32_t rect = 3325, bar = 6500, light = 3325, box = 3325, bol = 3325, lines = 3325,
               point = 5325, bitmap = 3250, tag = 3325, solidbox = 3325, triangle = 6000,
               texturebitmap = 1250, disc = 2300;
};
TDrawing* NewDrawing(const TDrawingCapacities& capacities = {});
