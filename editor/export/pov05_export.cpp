/*
 * Writes the drawing as POV-Ray 0.5 text and holds the pieces that POV-Ray 1 reuses. ExportOldPov
 * walks the object lists in a fixed order and hands each object to a TOldPovLanguage table of
 * writers. Lines, points, rects, boxes, bars and solid boxes all end up as triangles by way of
 * quads, while bols and lamps become spheres. TOldPovForm supplies the few strings in which the
 * two languages' triangle and bol blocks differ, so one set of writers serves both.
 */
#include "editor/export/pov05_export.h"

namespace editor::exports {

namespace {

// The second corner's text starts right after the bracket with no space, unlike the fixed "< " of
// the first and third corners.
constexpr TOldPovForm kPov05Triangle = {"object\n", "\t         <", " \nend_object\n\n"};
constexpr TOldPovForm kPov05Bol = {"object\n", "", "\n end_object\n\n"};

}  // namespace

void WriteOldPovHeader(const char* ext, TextSink& out) {
  out << "// Daxel 3d\n"
         "// version 1.1\n\n\n";
  // With ext ".dat" this writes #include "shapes.dat"; the three include names differ only by the
  // extension passed in.
  out << "#include \"shapes" << ext << "\"\n";
  out << "#include \"colors" << ext << "\"\n";
  out << "#include \"textures" << ext << "\"\n\n";
  out << "view_point\n"
         "   location  <0.0  0.0   0.0>\n"
         "   look_at   <0.0  0.0   0.5>\n"
         "   up        <0.0  -1.0   0.0>\n"
         "   right     <1.33 0.0   0.0>\n"
         "end_view_point\n\n";
}

void WriteOldPovBol(const TBolObject& bol, const TOldPovForm& form, TextSink& out) {
  out << form.open << "   sphere < ";
  WritePosition(out, bol.Center, " ");
  out << " > ";
  // The colour is written twice: once inside the texture, where the material lines follow it, and
  // once after end_texture as the object's own colour.
  out.Real(bol.Radius) << " end_sphere\n   texture\n      colour red ";
  WriteColourWords(out, bol.Color);
  WritePov05Material(bol.Attributes, out);
  out << "   end_texture\n   colour red ";
  WriteColourWords(out, bol.Color);
  out << form.close;
}

void WriteOldPovTriangle(const TTriangle& t, const TOldPovForm& form, TextSink& out) {
  out << form.open << "   triangle < ";
  WritePosition(out, t.C[0], " ");
  out << " >\n" << form.secondCorner;
  WritePosition(out, t.C[1], " ");
  out << " >\n\t         < ";
  WritePosition(out, t.C[2], " ");
  out << " >\n end_triangle\n   texture\n      colour red ";
  WriteColourWords(out, t.Color);
  WritePov05Material(t.Material, out);
  out << "   end_texture\n   colour red ";
  WriteColourWords(out, t.Color);
  out << form.close;
}

void WritePov05Triangle(const TTriangle& triangle, TextSink& out) {
  WriteOldPovTriangle(triangle, kPov05Triangle, out);
}

void WritePov05Quad(const TQuad& q, TextSink& out) {
  // Both triangles share the C0–C2 diagonal. A square with C0 (0,0), C1 (1,0), C2 (1,1) and C3
  // (0,1) becomes (0,0),(1,0),(1,1) and (0,0),(0,1),(1,1).
  WritePov05Triangle({{q.C[0], q.C[1], q.C[2]}, q.Color, q.Material}, out);
  WritePov05Triangle({{q.C[0], q.C[3], q.C[2]}, q.Color, q.Material}, out);
}

void WritePov05Line(const TSegment& segment, TextSink& out) { WritePov05Quad(StripOf(segment), out); }

void WritePov05Point(const TPointObject& point, TextSink& out) { WritePov05Quad(StripOf(point), out); }

void WritePov05Rect(const TRectObject& rect, TextSink& out) {
  for (const TSegment& edge : EdgesOf(rect)) WritePov05Line(edge, out);
}

void WritePov05Material(const TAttributes& m, TextSink& out) {
  // The alpha 0.5 line appears only for a refraction above zero; zero or negative refraction gives
  // a bare line feed before the IOR line. IOR 1.5 and specular 0.9 are the same for every
  // material.
  out << (m.Refraction > 0 ? "\n      alpha 0.5" : "\n") << "\t   IOR 1.5\n      REFRACTION  ";
  out.Real(m.Refraction) << "\n      REFLECTION  ";
  out.Real(m.Reflection) << "\n      SPECULAR 0.9\n";
}

void WritePov05Lamp(const TBolObject& lamp, TextSink& out) {
  // The sphere is built at the origin and then moved to the lamp's centre with translate. Ambient
  // 1.0 and diffuse 0.0 make it show its own colour at full strength.
  out << "object\n   sphere <0.0 0.0 0.0> ";
  out.Real(lamp.Radius) << " end_sphere\n   translate < ";
  WritePosition(out, lamp.Center, " ");
  out << " >\n   texture\n      colour red ";
  WriteColourWords(out, lamp.Color);
  out << "\n\t   ambient 1.0\n\t   diffuse 0.0\n   end_texture\n   colour red ";
  WriteColourWords(out, lamp.Color);
  out << "\n   light_source\nend_object\n\n";
}

void ExportOldPov(const TDrawing& d, const TOldPovLanguage& l, TextSink& out) {
  WriteOldPovHeader(l.includeExtension, out);
  // Lines go through SegmentOf, and box edges also go through the language's line writer, so that
  // writer shapes both. Bars and solid box faces go through its quad writer instead.
  WriteEach(out, d.LinesList, d.LinesCount, "// a line \n",
            [&l](const TLineObject& line, TextSink& o) { l.line(SegmentOf(line), o); });
  WriteEach(out, d.RectList, d.RectCount, "// a rect \n", l.rect);
  WriteEach(out, d.BoxList, d.BoxCount, l.boxComment, [&l](const TBoxObject& b, TextSink& o) {
    for (const TSegment& edge : EdgesOf(b)) l.line(edge, o);
  });
  WriteEach(out, d.PointList, d.PointCount, "// a point \n", l.point);
  WriteEach(out, d.BarList, d.BarCount, "// a bar \n", [&l](const TBarObject& b, TextSink& o) { l.quad(QuadOf(b), o); });
  // Triangles carry the bars' comment line in these languages.
  WriteEach(out, d.TriangleList, d.TriangleCount, "// a bar \n",
            [&l](const TTriangleObject& t, TextSink& o) { l.triangle(TriangleOf(t), o); });
  WriteEach(out, d.SolidBoxList, d.SolidBoxCount, "// a solid box \n", [&l](const TBoxObject& b, TextSink& o) {
    for (const TQuad& face : FacesOf(b)) l.quad(face, o);
  });
  WriteEach(out, d.BolList, d.BolCount, l.bolComment, l.bol);
  // Lamps always use WritePov05Lamp rather than a table entry, so both languages write them the
  // same way.
  WriteEach(out, d.LightList, d.LightCount, "// a lamp \n", WritePov05Lamp);
}

void ExportPov05(const TDrawing& d, TextSink& out) {
  // The bol entry is a lambda with no capture, so it converts to the plain function pointer the
  // table holds. It can still use kPov05Bol because that is a namespace-scope constant.
  static constexpr TOldPovLanguage kPov05 = {
      ".dat",
      "// a box \n",
      "// a bol \n",
      WritePov05Triangle,
      WritePov05Quad,
      WritePov05Line,
      WritePov05Point,
      WritePov05Rect,
      [](const TBolObject& b, TextSink& o) { WriteOldPovBol(b, kPov05Bol, o); },
  };
  ExportOldPov(d, kPov05, out);
}

bool ExportPov05(const char* path, const TDrawing& drawing) {
  return WriteWholeFile(path, [&](TextSink& out) { ExportPov05(drawing, out); });
}

}  // namespace editor::exports
