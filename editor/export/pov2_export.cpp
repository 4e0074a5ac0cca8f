/*
 * Writes the drawing as POV-Ray 2 text with its own header, brace syntax and comma-separated
 * vectors, independent of the older languages' writers. Every object ends up as triangles or
 * spheres, and each surface gets its pigment and finish from WritePov2Pigment. That function picks
 * between a colour and an image map using the TPov2Pictures names. Triangles, spheres and planes
 * are opened by one step and closed by the caller with " }" once the pigment and finish are
 * written.
 */
#include "editor/export/pov2_export.h"

#include "winapi/dos_paths.h"

namespace editor::exports {

namespace {

// Unlike WriteOldPovHeader, the include names always end in ".inc", and the camera uses direction
// where the older header has look_at.
void WriteHeader(TextSink& out) {
  out << "// Daxel 3d\n"
         "// version 1.1\n\n\n"
         "#include \"shapes.inc\"\n"
         "#include \"colors.inc\"\n"
         "#include \"textures.inc\"\n\n"
         "camera {\n"
         "   location  <0.0 , 0.0 ,  0.0>\n"
         "   direction   <0.0 , 0.0 ,  0.5>\n"
         "   up        <0.0 , -1.0 ,  0.0>\n"
         "   right     <1.33 , 0.0 ,  0.0>\n"
         "}\n\n";
}

// "< X ,Y ,Z >": the vector form of every corner and centre.
void WriteVector(TextSink& out, const TVector3D& p) {
  out << "< ";
  WritePosition(out, p, " ,");
  out << " >";
}

// Leaves the triangle's brace open; the caller writes the pigment and finish and then " }".
void WriteCorners(TextSink& out, const TVector3D& a, const TVector3D& b, const TVector3D& c) {
  out << "triangle { ";
  WriteVector(out, a);
  out << "\n\t    ";
  WriteVector(out, b);
  out << "\n\t    ";
  WriteVector(out, c);
  out << "\n";
}

void WriteImageMap(TextSink& out, const std::string& picture) {
  out << "\t         image_map {\n"
         "\t               tga \""
      << picture
      << "\"\n"
         "\t               interpolate 2\n"
         "\t         }\n";
}

// The end of a pigment and the finish of the material.
void WriteFinish(TextSink& out, const TAttributes& m) {
  // The leading "}" closes the pigment the caller opened, and the final "}" closes the finish,
  // which leaves only the object's brace open. Specular 1 is the same for every material.
  out << "\n      }\n        finish {\n\t\tspecular 1\n           ambient ";
  // The ambient light of a surface is its refraction value.
  out.Real(m.Refraction) << "\n           reflection ";
  out.Real(m.Reflection) << "\n           diffuse ";
  out.Real(m.Diffusity) << "\n      }";
}

// Binds pictures into a two-argument writer so that WriteEach, which passes only the record and
// the sink, can drive writers that also need the picture names.
template <typename Record, typename Write>
void WriteEachWith(TextSink& out, Record* const* list, std::int32_t count, const char* comment,
                   const TPov2Pictures& pictures, Write write) {
  WriteEach(out, list, count, comment, [&](const Record& r, TextSink& o) { write(r, pictures, o); });
}

// Member pointers pick a wall's switch, material and colour out of any TWalls, so one loop over
// kWalls serves all five planes.
struct Wall {
  std::int16_t TWalls::*use;
  const char* comment;
  const char* plane;
  TAttributes TWalls::*material;
  COLORREF TWalls::*colour;
};
// Walls are written in this order, back first and floor last, which differs from the dialog's row
// order. Each plane string stays open for the pigment and the closing brace.
constexpr Wall kWalls[] = {
    {&TWalls::UseBack, "// the backwall \n", "plane { z, 1500", &TWalls::BackAttributes, &TWalls::BackColor},
    {&TWalls::UseRight, "// the rightwall \n", "plane { x, 250", &TWalls::RightAttributes, &TWalls::RightColor},
    {&TWalls::UseLeft, "// the leftwall \n", "plane { x, -250", &TWalls::LeftAttributes, &TWalls::LeftColor},
    {&TWalls::UseSky, "// the sky \n", "plane { y, 250", &TWalls::SkyAttributes, &TWalls::SkyColor},
    {&TWalls::UseFloor, "// the floor \n", "plane { y, -250", &TWalls::FloorAttributes, &TWalls::FloorColor},
};

}  // namespace

void WritePov2Pigment(const TAttributes& material, COLORREF colour, const TPov2Pictures& pictures, TextSink& out) {
  const std::string& picture = pictures.ForTexture(material.Texture);
  // An empty name from ForTexture means there is no picture, so the colour is used; otherwise the
  // image map replaces the colour entirely.
  if (picture.empty()) {
    out << "\n\n      pigment { color red ";
    WriteColourWords(out, colour);
    out << " \n";
  } else {
    out << "\n\n      pigment { \n";
    WriteImageMap(out, picture);
  }
  WriteFinish(out, material);
}

void WritePov2Walls(const TWalls& walls, const TPov2Pictures& pictures, TextSink& out) {
  for (const Wall& w : kWalls) {
    // Any nonzero switch writes the wall; zero skips it, comment line included.
    if (walls.*w.use == 0) continue;
    out << w.comment << w.plane;
    WritePov2Pigment(walls.*w.material, walls.*w.colour, pictures, out);
    out << " }\n\n";
  }
}

void WritePov2Triangle(const TTriangle& t, const TPov2Pictures& pictures, TextSink& out) {
  WriteCorners(out, t.C[0], t.C[1], t.C[2]);
  WritePov2Pigment(t.Material, t.Color, pictures, out);
  out << " }\n\n";
}

void WritePov2Quad(const TQuad& q, const TPov2Pictures& pictures, TextSink& out) {
  WritePov2Triangle({{q.C[0], q.C[1], q.C[2]}, q.Color, q.Material}, pictures, out);
  WritePov2Triangle({{q.C[2], q.C[3], q.C[0]}, q.Color, q.Material}, pictures, out);
}

void WritePov2Line(const TSegment& segment, const TPov2Pictures& pictures, TextSink& out) {
  WritePov2Quad(StripOf(segment), pictures, out);
}

void WritePov2Point(const TPointObject& point, const TPov2Pictures& pictures, TextSink& out) {
  WritePov2Quad(StripOf(point), pictures, out);
}

void WritePov2Rect(const TRectObject& rect, const TPov2Pictures& pictures, TextSink& out) {
  for (const TSegment& edge : EdgesOf(rect)) WritePov2Line(edge, pictures, out);
}

void WritePov2Bol(const TBolObject& bol, const TPov2Pictures& pictures, TextSink& out) {
  // The comment line belongs to this writer, which is why ExportPov2 passes an empty comment for
  // bols.
  out << "// a bol \nsphere { ";
  WriteVector(out, bol.Center);
  out << " , ";
  out.Real(bol.Radius);
  WritePov2Pigment(bol.Attributes, bol.Color, pictures, out);
  out << " }\n\n";
}

void WritePov2Light(const TBolObject& lamp, TextSink& out) {
  // Only the lamp's centre and colour are written; its radius and material play no part here.
  out << "// a lamp \nlight_source { \n\t   ";
  WriteVector(out, lamp.Center);
  out << "\n      color red ";
  WriteColourWords(out, lamp.Color);
  out << "\n}\n\n";
}

// b.Corner must hold at least four corners. The triangles are (c0,c1,c2) and (c2,c3,c0), each with
// its own copy of the image map and finish and no colour.
void WritePov2Bitmap(const TBitmapObject& b, const std::string& picture, TextSink& out) {
  const TVector3D* c = b.Corner;
  WriteCorners(out, c[0], c[1], c[2]);
  out << "\n      pigment { \n";
  WriteImageMap(out, picture);
  WriteFinish(out, b.Attributes);
  out << " }\n\n";
  WriteCorners(out, c[2], c[3], c[0]);
  out << "\n      pigment {  \n";
  WriteImageMap(out, picture);
  WriteFinish(out, b.Attributes);
  out << " }\n\n";
}

void ExportPov2(const TDrawing& d, const TPov2Pictures& pictures, TextSink& out) {
  WriteHeader(out);
  WritePov2Walls(d.Walls, pictures, out);
  // A picture bitmap without a picture file has nothing to show.
  for (std::int32_t j = 1; j <= d.BitmapCount; ++j) {
    // BitmapList counts from 1 but pictures.Bitmap counts from 0. With BitmapCount 3 and two
    // names, bitmap 3 finds no name and is skipped, as is any bitmap whose name is empty.
    const std::string* picture = std::size_t(j) <= pictures.Bitmap.size() ? &pictures.Bitmap[j - 1] : nullptr;
    if (!picture || picture->empty()) continue;
    out << "// a bitmap (translated a little)\n";
    WritePov2Bitmap(*d.BitmapList[j], *picture, out);
  }
  const TPov2Pictures& p = pictures;
  WriteEachWith(out, d.LinesList, d.LinesCount, "// a line \n", p,
                [](const TLineObject& l, const TPov2Pictures& p, TextSink& o) { WritePov2Line(SegmentOf(l), p, o); });
  WriteEachWith(out, d.RectList, d.RectCount, "// a rect \n", p, WritePov2Rect);
  WriteEachWith(out, d.BoxList, d.BoxCount, "// a box \n", p,
                [](const TBoxObject& b, const TPov2Pictures& p, TextSink& o) {
                  for (const TSegment& edge : EdgesOf(b)) WritePov2Line(edge, p, o);
                });
  WriteEachWith(out, d.PointList, d.PointCount, "// a point \n", p, WritePov2Point);
  WriteEachWith(out, d.BarList, d.BarCount, "// a bar \n", p,
                [](const TBarObject& b, const TPov2Pictures& p, TextSink& o) { WritePov2Quad(QuadOf(b), p, o); });
  WriteEachWith(
      out, d.TriangleList, d.TriangleCount, "// a triangle \n", p,
      [](const TTriangleObject& t, const TPov2Pictures& p, TextSink& o) { WritePov2Triangle(TriangleOf(t), p, o); });
  WriteEachWith(out, d.SolidBoxList, d.SolidBoxCount, "// a solid box \n", p,
                [](const TBoxObject& b, const TPov2Pictures& p, TextSink& o) {
                  for (const TQuad& face : FacesOf(b)) WritePov2Quad(face, p, o);
                });
  // Bols and lamps get an empty comment because their writers supply their own.
  WriteEachWith(out, d.BolList, d.BolCount, "", p, WritePov2Bol);
  WriteEach(out, d.LightList, d.LightCount, "", WritePov2Light);
}

bool ExportPov2(const char* path, const TDrawing& drawing) {
  // A null path is split as an empty one. The picture names come from the scene's file name and
  // extension, and the pictures go in the scene's drive and directory.
  const platform::PathParts parts = platform::SplitPath(path ? path : "");
  TPov2Pictures pictures = Pov2PictureNames(drawing, parts.name + parts.ext);
  const std::vector<std::string> made = WritePov2Pictures(drawing, parts.drive + parts.dir, pictures);
  // The scene text is built from pictures as WritePov2Pictures left it, so it runs only after the
  // pictures are written.
  if (WriteWholeFile(path, [&](TextSink& out) { ExportPov2(drawing, pictures, out); })) return true;
  // Without its scene the pictures serve nothing: those this export made go.
  for (const std::string& picture : made) platform::RemoveFile(picture);
  return false;
}

}  // namespace editor::exports
