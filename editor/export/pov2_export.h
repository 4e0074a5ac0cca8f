// The drawing as a scene of POV-Ray 2 (".pov"): a camera looking along z
// with y downwards as in the editor's views, the enabled walls as fixed
// planes, picture bitmaps as pairs of image-mapped triangles, and every
// other written kind with a pigment and a finish from its colour and
// material.  Texture bitmaps and picture bitmaps go beside the scene as TGA
// files (pov2_pictures.h).  Tags and discs are not written.
//
// Where the older languages' habits would stop POV-Ray, the text follows
// the language: a bol's centre has commas like every other vector, and an
// image-mapped pigment names its file as "tga" and carries no colour.
#pragma once

#include "editor/export/pov2_pictures.h"
#include "editor/export/shapes.h"
#include "editor/export/text_sink.h"
#include "scene/drawing.h"

namespace editor::exports {

// The picture files (never replacing one) and then the whole scene file at
// path, which replaces any file of that name only when complete: true when
// every byte of the scene reached the disk.  A picture that cannot be
// written leaves its image maps out, so that the scene never names a
// missing file; a scene that cannot be written takes away the pictures
// this export made, so that a failed export leaves nothing new.
bool ExportPov2(const char* path, const TDrawing& drawing);
// The scene's text, its image maps naming the pictures given.
void ExportPov2(const TDrawing& drawing, const TPov2Pictures& pictures, TextSink& out);

// The pigment and finish of one object or wall: the colour, or the image
// map of texture bitmap Texture - 6 when the drawing has that picture.
void WritePov2Pigment(const TAttributes& material, COLORREF colour, const TPov2Pictures& pictures, TextSink& out);
// The planes of the enabled walls: back z = 1500, right x = 250, left
// x = -250, sky y = 250, floor y = -250.
void WritePov2Walls(const TWalls& walls, const TPov2Pictures& pictures, TextSink& out);
void WritePov2Triangle(const TTriangle& triangle, const TPov2Pictures& pictures, TextSink& out);
// Two triangles: (C0, C1, C2), then (C2, C3, C0).
void WritePov2Quad(const TQuad& quad, const TPov2Pictures& pictures, TextSink& out);
void WritePov2Line(const TSegment& segment, const TPov2Pictures& pictures, TextSink& out);
void WritePov2Point(const TPointObject& point, const TPov2Pictures& pictures, TextSink& out);
void WritePov2Rect(const TRectObject& rect, const TPov2Pictures& pictures, TextSink& out);
// One bol or lamp, its comment line included.
void WritePov2Bol(const TBolObject& bol, const TPov2Pictures& pictures, TextSink& out);
void WritePov2Light(const TBolObject& lamp, TextSink& out);
// One picture bitmap as two triangles mapping the picture file named.
void WritePov2Bitmap(const TBitmapObject& bitmap, const std::string& picture, TextSink& out);

}  // namespace editor::exports
