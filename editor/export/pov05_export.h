// The drawing as a scene of POV-Ray 0.5 (".dat"): "object ... end_object"
// blocks of triangles and spheres with "texture ... end_texture", a camera
// looking along z with y downwards as in the editor's views.  Tags, discs
// and both bitmap kinds are not written.
#pragma once

#include "editor/export/shapes.h"
#include "editor/export/text_sink.h"
#include "scene/drawing.h"

namespace editor::exports {

// The whole scene file at path, replacing any file of that name only when
// complete: true when every byte reached the disk.
bool ExportPov05(const char* path, const TDrawing& drawing);
// The scene's text.
void ExportPov05(const TDrawing& drawing, TextSink& out);

void WritePov05Triangle(const TTriangle& triangle, TextSink& out);
// Two triangles: (C0, C1, C2), then (C0, C3, C2).
void WritePov05Quad(const TQuad& quad, TextSink& out);
void WritePov05Line(const TSegment& segment, TextSink& out);
void WritePov05Point(const TPointObject& point, TextSink& out);
void WritePov05Rect(const TRectObject& rect, TextSink& out);
// The material lines inside a texture, from the line feed that ends its
// colour line on.
void WritePov05Material(const TAttributes& material, TextSink& out);
// A lamp as a glowing sphere that is a light source, without its comment
// line; POV-Ray 1 writes lamps the same way.
void WritePov05Lamp(const TBolObject& lamp, TextSink& out);

// ---- what POV-Ray 1 shares of these texts ------------------------------------

// The header, its include files named with this extension (".dat", ".inc").
void WriteOldPovHeader(const char* includeExtension, TextSink& out);
// What the objects of POV-Ray 0.5 and 1 differ in: the opening line, the
// opening of a triangle's second corner line and the closing text.
struct TOldPovForm {
  const char* open;
  const char* secondCorner;
  const char* close;
};
void WriteOldPovTriangle(const TTriangle& triangle, const TOldPovForm& form, TextSink& out);
void WriteOldPovBol(const TBolObject& bol, const TOldPovForm& form, TextSink& out);

// The writers of one of the two languages, and the texts in which their
// scenes differ.
struct TOldPovLanguage {
  const char* includeExtension;
  const char* boxComment;
  const char* bolComment;  // empty when the bol writer brings its own
  void (*triangle)(const TTriangle&, TextSink&);
  void (*quad)(const TQuad&, TextSink&);
  void (*line)(const TSegment&, TextSink&);
  void (*point)(const TPointObject&, TextSink&);
  void (*rect)(const TRectObject&, TextSink&);
  void (*bol)(const TBolObject&, TextSink&);
};
// The header and every written kind in the order of both languages.
void ExportOldPov(const TDrawing& drawing, const TOldPovLanguage& language, TextSink& out);

}  // namespace editor::exports
