/*
 * Writes the drawing as POV-Ray 1 text by filling a TOldPovLanguage table with its own writers and
 * running the shared ExportOldPov. The order of kinds, the header layout and the lamps therefore
 * come from the POV-Ray 0.5 code.
 */
#include "editor/export/pov1_export.h"

#include "editor/export/pov05_export.h"

namespace editor::exports {

namespace {

// Braces take the place of object and end_object, and the second corner's text keeps a space after
// its bracket.
constexpr TOldPovForm kPov1Triangle = {"object {\n", "\t         < ", " \n}\n\n"};
constexpr TOldPovForm kPov1Bol = {"object {\n", "", "\n}\n\n"};

}  // namespace

void WritePov1Triangle(const TTriangle& triangle, TextSink& out) { WriteOldPovTriangle(triangle, kPov1Triangle, out); }

void WritePov1Quad(const TQuad& q, TextSink& out) {
  WritePov1Triangle({{q.C[0], q.C[1], q.C[2]}, q.Color, q.Material}, out);
  // This cuts along the same C0–C2 diagonal as POV-Ray 0.5; only the second triangle's corners run
  // C2, C3, C0 instead of C0, C3, C2.
  WritePov1Triangle({{q.C[2], q.C[3], q.C[0]}, q.Color, q.Material}, out);
}

void WritePov1Line(const TSegment& segment, TextSink& out) { WritePov1Quad(StripOf(segment), out); }

void WritePov1Point(const TPointObject& point, TextSink& out) { WritePov1Quad(StripOf(point), out); }

void WritePov1Rect(const TRectObject& rect, TextSink& out) {
  for (const TSegment& edge : EdgesOf(rect)) WritePov1Line(edge, out);
}

void WritePov1Material(const TAttributes& material, TextSink& out) { WritePov05Material(material, out); }

void WritePov1Bol(const TBolObject& bol, TextSink& out) {
  // The comment is written here, so the table's bolComment is empty to avoid a second comment
  // line.
  out << "// a bol \n";
  WriteOldPovBol(bol, kPov1Bol, out);
}

void ExportPov1(const TDrawing& d, TextSink& out) {
  static constexpr TOldPovLanguage kPov1 = {
      ".inc",
      "// a manager->Box \n",
      "",
      WritePov1Triangle,
      WritePov1Quad,
      WritePov1Line,
      WritePov1Point,
      WritePov1Rect,
      WritePov1Bol,
  };
  ExportOldPov(d, kPov1, out);
}

bool ExportPov1(const char* path, const TDrawing& drawing) {
  return WriteWholeFile(path, [&](TextSink& out) { ExportPov1(drawing, out); });
}

}  // namespace editor::exports
