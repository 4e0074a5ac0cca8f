/*
 * Writes the drawing as QRT scene text: a fixed header naming the output file and the observer,
 * then each kind of object in a fixed order. Lamps and bols become LAMP and SPHERE blocks
 * directly. Every other kind written here is reduced, through the shapes helpers, to PARALLELOGRAM
 * blocks. Lines, points and the edges of rectangles and wireframe boxes first become thin strips.
 * Every number goes through TextSink's Real, and every position gets the depth shift from
 * WritePosition.
 */
#include "editor/export/qrt_export.h"

namespace editor::exports {

namespace {

// The observer sits at the origin looking along +z with +y up; the output picture name is always
// OUTPUT.TGA.
void WriteHeader(TextSink& out) {
  out << "\nFILE_NAME = OUTPUT.TGA\n\n"
         "OBSERVER ( loc    = (0, 0, 0),\n"
         "           up      = (0, 100, 0),\n"
         "           lookat = (0, 0, 100)\n"
         "         )\n\n";
}

TVector3D Difference(const TVector3D& a, const TVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// The colour times a factor, in brackets.
void WriteScaledColour(TextSink& out, COLORREF c, double factor) {
  // Each component is its byte / 255 times factor: pure red with factor 0.5 gives 0.5, 0, 0.
  out << "(";
  WriteTriple(out, Red(c) * factor, Green(c) * factor, Blue(c) * factor, ",");
  out << ")\n";
}

// The surface lines the sphere and the parallelogram share from the index
// on.
void WriteIndexAndMirror(TextSink& out, COLORREF c, const TAttributes& m) {
  out << "   index=";
  // The index is Refraction + 1, so a refraction of 0 writes index 1; mirror is the colour scaled
  // by Reflection.
  out.Real(double(m.Refraction) + 1) << "\n   mirror = ";
  WriteScaledColour(out, c, m.Reflection);
  // Closes the block that SPHERE ( or PARALLELOGRAM ( opened.
  out << ")\n";
}

void WriteLamp(const TBolObject& lamp, TextSink& out) {
  out << "LAMP (     loc    = (";
  WritePosition(out, lamp.Center, ",");
  out << " ),\n\t  dist   = ";
  // dist is one and a half times the radius: a lamp of radius 10 gets dist 15.
  out.Real(lamp.Radius * 1.5) << "\n     radius = ";
  out.Real(lamp.Radius) << "\n    )\n";
}

void WriteSphere(const TBolObject& bol, TextSink& out) {
  // A sphere's ambient and diffuse colours are both scaled by its refraction, while a
  // parallelogram uses factor 1.
  const double f = bol.Attributes.Refraction;
  out << "SPHERE (loc = (";
  WritePosition(out, bol.Center, ",");
  out << " )\n           radius = ";
  out.Real(bol.Radius) << "\n   amb = ";
  WriteScaledColour(out, bol.Color, f);
  out << "   diff = ";
  WriteScaledColour(out, bol.Color, f);
  WriteIndexAndMirror(out, bol.Color, bol.Attributes);
}

}  // namespace

void WriteQrtParallelogram(const TQuad& q, TextSink& out) {
  // u runs from corner 0 to corner 3 and w from corner 0 to corner 1; these become v1 and v2.
  const TVector3D u = Difference(q.C[3], q.C[0]);
  const TVector3D w = Difference(q.C[1], q.C[0]);
  out << "PARALLELOGRAM (loc = (";
  WritePosition(out, q.C[0], ",");
  out << ")\n       v1 = (";
  WriteTriple(out, u.x, u.y, u.z, ",");
  out << ")\n       v2 = (";
  WriteTriple(out, w.x, w.y, w.z, ",");
  out << ")\n   amb = ";
  WriteScaledColour(out, q.Color, 1);
  out << "   diff = ";
  WriteScaledColour(out, q.Color, 1);
  WriteIndexAndMirror(out, q.Color, q.Material);
}

void WriteQrtLine(const TSegment& s, TextSink& out) {
  // Along the segment, and the strip's width across it both ways.
  const TVector3D& a = s.S;
  const TVector3D& e = s.E;
  // endAcross takes the quad's unused third corner. startAcross is C3, so v1 becomes (3, 3, 0) and
  // v2 becomes E - S. For example, S = (0,0,0) and E = (10,0,0) give v1 (3,3,0) and v2 (10,0,0).
  const TVector3D endAcross = {e.x + kStripWidth, e.y + kStripWidth, e.z};
  const TVector3D startAcross = {a.x + kStripWidth, a.y + kStripWidth, a.z};
  WriteQrtParallelogram({{a, e, endAcross, startAcross}, s.Color, s.Material}, out);
}

// The strip's corners are P, P+(3,0), P+(3,3) and P+(0,3), so v1 is (0,3,0) and v2 is (3,0,0).
void WriteQrtPoint(const TPointObject& point, TextSink& out) { WriteQrtParallelogram(StripOf(point), out); }

// A rectangle is only outlined, as four edge strips, not filled.
void WriteQrtRect(const TRectObject& rect, TextSink& out) {
  for (const TSegment& edge : EdgesOf(rect)) WriteQrtLine(edge, out);
}

void ExportQrt(const TDrawing& d, TextSink& out) {
  WriteHeader(out);
  WriteEach(out, d.LightList, d.LightCount, "\n", WriteLamp);
  WriteEach(out, d.BolList, d.BolCount, "\n", WriteSphere);
  // Each wireframe box becomes twelve edge strips after its comment line.
  WriteEach(out, d.BoxList, d.BoxCount, "// a box \n", [](const TBoxObject& b, TextSink& o) {
    for (const TSegment& edge : EdgesOf(b)) WriteQrtLine(edge, o);
  });
  WriteEach(out, d.BarList, d.BarCount, "\n",
            [](const TBarObject& b, TextSink& o) { WriteQrtParallelogram(QuadOf(b), o); });
  WriteEach(out, d.PointList, d.PointCount, "// a point \n", WriteQrtPoint);
  WriteEach(out, d.RectList, d.RectCount, "\n", WriteQrtRect);
  // A solid box becomes its six faces as parallelograms.
  WriteEach(out, d.SolidBoxList, d.SolidBoxCount, "\n", [](const TBoxObject& b, TextSink& o) {
    for (const TQuad& face : FacesOf(b)) WriteQrtParallelogram(face, o);
  });
  WriteEach(out, d.LinesList, d.LinesCount, "\n",
            [](const TLineObject& l, TextSink& o) { WriteQrtLine(SegmentOf(l), o); });
}

// The whole text goes through WriteWholeFile, so a failed write leaves any earlier file of that
// name as it was.
bool ExportQrt(const char* path, const TDrawing& drawing) {
  return WriteWholeFile(path, [&](TextSink& out) { ExportQrt(drawing, out); });
}

}  // namespace editor::exports
