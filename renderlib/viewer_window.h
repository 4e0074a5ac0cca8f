// The "Viewer": a pop-up window in which trace, render and glimpse show the
// drawing they hold as a perspective wire preview, with the walls in use as
// grids of points.  Options > View frame opens one more each time.
//
// The Viewer reads, never owns, its creator's record lists: its creator
// closes it before it frees or replaces them.  Every paint draws the whole
// scene afresh into an off-screen bitmap of the client size, centred on the
// client area, and copies it to the window.
#pragma once

#include <cstdint>

#include "owl/window.h"
#include "scene/records.h"

class TViewerWindow : public TWindow {
 public:
  // frame: z near, z far, x min, x max, y min, y max.  Counts in the order
  // points, rects, bars, lines, boxes, bols, bitmaps, tags, lamps, solid
  // boxes, triangles, discs; lists in the order lines, rects, bars, points,
  // bitmaps, boxes, solid boxes, bols, tags, lamps, triangles, discs (one
  // based, null for none).
  TViewerWindow(TWindowsObject* parent, LPCSTR title, std::int16_t drawMode, double zNear, double zFar,
                double xMin, double xMax, double yMin, double yMax, std::int32_t pointCount, std::int32_t rectCount,
                std::int32_t barCount, std::int32_t linesCount, std::int32_t boxCount, std::int32_t bolCount,
                std::int32_t bitmapCount, std::int32_t tagCount, std::int32_t lightCount,
                std::int32_t solidBoxCount, std::int32_t triangleCount, std::int32_t discCount, double lampRange,
                double scale, double eyeDistance, TLineObject** linesList, TRectObject** rectList,
                TBarObject** barList, TPointObject** pointList, TBitmapObject** bitmapList, TBoxObject** boxList,
                TBoxObject** solidBoxList, TBolObject** bolList, TTagObject** tagList, TBolObject** lightList,
                TTriangleObject** triangleList, TDiscObject** discList, TWalls walls);

  void SetupWindow() override;
  // The base painting, then the scene.
  void WMPaint(TMessage& msg) override;
  // Asks for an active caption when the user picks the window.
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  // The whole scene at the current client size: the walls, then every list
  // (discs, tags, bols, lamps, bars, triangles, bitmaps, lines, rects, boxes,
  // solid boxes, points; later kinds paint over earlier ones).
  void DrawScene();

  TWalls Walls;
  std::int16_t DrawMode;
  double ViewFrame[6];  // z near, z far, x min, x max, y min, y max
  std::int32_t PointCount, RectCount, BarCount, LinesCount, BoxCount, BolCount, BitmapCount, TagCount, LightCount,
      SolidBoxCount, TriangleCount, DiscCount;
  double LampRange;
  double Scale;
  double EyeDistance;
  // The creator's lists, not owned.
  TLineObject** LinesList;
  TRectObject** RectList;
  TBarObject** BarList;
  TPointObject** PointList;
  TBitmapObject** BitmapList;
  TBoxObject** BoxList;
  TBoxObject** SolidBoxList;
  TBolObject** BolList;
  TTagObject** TagList;
  TBolObject** LightList;
  TTriangleObject** TriangleList;
  TDiscObject** DiscList;

  DECLARE_RESPONSE_TABLE(TViewerWindow);
};
