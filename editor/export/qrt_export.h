// The drawing as a scene for the QRT ray tracer (".qrt"): lamps, spheres
// and parallelograms, into which every flat or thin object is turned.
// Triangles, tags, discs and both bitmap kinds are not written.
#pragma once

#include "editor/export/shapes.h"
#include "editor/export/text_sink.h"
#include "scene/drawing.h"

namespace editor::exports {

// The whole scene file at path, replacing any file of that name only when
// complete: true when every byte reached the disk.
bool ExportQrt(const char* path, const TDrawing& drawing);
// The scene's text.
void ExportQrt(const TDrawing& drawing, TextSink& out);

// A parallelogram at C0 spanned by C3 - C0 and C1 - C0; C2 is not used.
void WriteQrtParallelogram(const TQuad& quad, TextSink& out);
// The strip of QRT: at S, spanned by (3, 3, 0) and E - S.
void WriteQrtLine(const TSegment& segment, TextSink& out);
// At P, spanned by (0, 3, 0) and (3, 0, 0).
void WriteQrtPoint(const TPointObject& point, TextSink& out);
void WriteQrtRect(const TRectObject& rect, TextSink& out);

}  // namespace editor::exports
