// The drawing as a scene of POV-Ray 1 (".pov"): the POV-Ray 0.5 texts with
// braces around triangle and bol objects, the ".inc" include files and
// quads cut along their other diagonal.  Lamps and the material lines are
// those of POV-Ray 0.5.
#pragma once

#include "editor/export/shapes.h"
#include "editor/export/text_sink.h"
#include "scene/drawing.h"

namespace editor::exports {

// The whole scene file at path, replacing any file of that name only when
// complete: true when every byte reached the disk.
bool ExportPov1(const char* path, const TDrawing& drawing);
// The scene's text.
void ExportPov1(const TDrawing& drawing, TextSink& out);

void WritePov1Triangle(const TTriangle& triangle, TextSink& out);
// Two triangles: (C0, C1, C2), then (C2, C3, C0).
void WritePov1Quad(const TQuad& quad, TextSink& out);
void WritePov1Line(const TSegment& segment, TextSink& out);
void WritePov1Point(const TPointObject& point, TextSink& out);
void WritePov1Rect(const TRectObject& rect, TextSink& out);
void WritePov1Material(const TAttributes& material, TextSink& out);
// One bol, its comment line included.
void WritePov1Bol(const TBolObject& bol, TextSink& out);

}  // namespace editor::exports
