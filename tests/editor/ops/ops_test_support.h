// Small drawings for the scene operation tests, and a bit-exact snapshot of
// everything a drawing holds, for comparing two runs.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "scene/drawing.h"

namespace editor::ops::testing {

// The returned pointer owns the drawing from NewDrawing and frees it when the test ends.
inline std::unique_ptr<TDrawing> Drawing() { return std::unique_ptr<TDrawing>(NewDrawing()); }

// The block is value-initialised, so every other attribute is 0. The nonzero Diffusity lets tests
// see when a whole block has been replaced.
inline TAttributes Material(std::int16_t texture = 0) {
  TAttributes a{};
  a.Texture = texture;
  a.Diffusity = 0.5f;
  return a;
}

struct P {
  double x, y, z;
};

// Each builder defaults to texture 0 and colour 7; the tests expect colour 7 on objects left
// unselected.
inline void AddRect(TDrawing& d, P a, P b, P c, P e, std::int16_t texture = 0, COLORREF color = 7) {
  d.AddRect(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, e.x, e.y, e.z, Material(texture), color);
}
inline void AddBar(TDrawing& d, P a, P b, P c, P e, std::int16_t texture = 0, COLORREF color = 7) {
  d.AddBar(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, e.x, e.y, e.z, Material(texture), color);
}
inline void AddTriangle(TDrawing& d, P a, P b, P c, std::int16_t texture = 0, COLORREF color = 7) {
  d.AddTriangle(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, Material(texture), color);
}
inline void AddLine(TDrawing& d, P a, P b, std::int16_t texture = 0, COLORREF color = 7) {
  d.AddLines(a.x, a.y, a.z, b.x, b.y, b.z, Material(texture), color);
}
// An axis-aligned box from its least corner and its size.
inline void AddBox(TDrawing& d, P at, double size, bool solid = false, std::int16_t texture = 0) {
  const double s = size;
  // Eight corners of three coordinates each. The bottom face at z comes first, in the order
  // origin, +x, +x+y, +y, then the top face at z + size in the same order.
  const double c[24] = {at.x,     at.y,     at.z,     at.x + s, at.y,     at.z,     at.x + s, at.y + s,
                        at.z,     at.x,     at.y + s, at.z,     at.x,     at.y,     at.z + s, at.x + s,
                        at.y,     at.z + s, at.x + s, at.y + s, at.z + s, at.x,     at.y + s, at.z + s};
  if (solid)
    d.AddSolidBox(c, Material(texture), 7);
  else
    d.AddBox(c, Material(texture), 7);
}

// This is a byte comparison, so 0.0 and -0.0 differ and a NaN equals an identical NaN.
inline bool Same(const TVector3D& a, const TVector3D& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every coordinate, radius, flag, colour and texture id of a drawing, in
// list order, as bit patterns.
inline std::vector<std::uint64_t> Snapshot(const TDrawing& d) {
  std::vector<std::uint64_t> out;
  auto v = [&](const TVector3D& p) {
    out.push_back(std::bit_cast<std::uint64_t>(p.x));
    out.push_back(std::bit_cast<std::uint64_t>(p.y));
    out.push_back(std::bit_cast<std::uint64_t>(p.z));
  };
  auto n = [&](double x) { out.push_back(std::bit_cast<std::uint64_t>(x)); };
  auto common = [&](std::int16_t selected, COLORREF color, const TAttributes& a) {
    // Selected goes in bits 48 to 63, the colour from bit 16 and the texture id in the low 16
    // bits. The 16-bit casts keep negative flags and ids from spreading sign bits into the other
    // fields.
    out.push_back(std::uint64_t(std::uint16_t(selected)) << 48 | std::uint64_t(color) << 16 |
                  std::uint16_t(a.Texture));
  };
  // The lists are 1-based and run from 1 to their count.
  for (std::int32_t i = 1; i <= d.LinesCount; ++i) {
    const auto& r = *d.LinesList[i];
    v(r.Start), v(r.End), common(r.Selected, r.Color, r.Attributes);
  }
  for (std::int32_t i = 1; i <= d.RectCount; ++i) {
    const auto& r = *d.RectList[i];
    for (const auto& c : r.Corner) v(c);
    common(r.Selected, r.Color, r.Attributes);
  }
  for (std::int32_t i = 1; i <= d.BarCount; ++i) {
    const auto& r = *d.BarList[i];
    for (const auto& c : r.Corner) v(c);
    common(r.Selected, r.Color, r.Attributes);
  }
  for (std::int32_t i = 1; i <= d.TriangleCount; ++i) {
    const auto& r = *d.TriangleList[i];
    for (const auto& c : r.Corner) v(c);
    common(r.Selected, r.Color, r.Attributes);
  }
  // Boxes and solid boxes go through one loop. Bols and lights go through another, since each
  // carries a centre, a radius and a BolType.
  for (auto [list, count] : {std::pair{d.BoxList, d.BoxCount}, std::pair{d.SolidBoxList, d.SolidBoxCount}})
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto& r = *list[i];
      for (const auto& c : r.Corner) v(c);
      common(r.Selected, r.Color, r.Attributes);
    }
  for (auto [list, count] : {std::pair{d.BolList, d.BolCount}, std::pair{d.LightList, d.LightCount}})
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto& r = *list[i];
      v(r.Center), n(r.Radius), common(r.Selected, r.Color, r.Attributes);
      out.push_back(std::uint16_t(r.BolType));
    }
  for (std::int32_t i = 1; i <= d.DiscCount; ++i) {
    const auto& r = *d.DiscList[i];
    v(r.Center), v(r.Normal), n(r.Radius);
    for (const auto& c : r.Rim) v(c);
    common(r.Selected, r.Color, r.Attributes);
  }
  for (std::int32_t i = 1; i <= d.PointCount; ++i) {
    const auto& r = *d.PointList[i];
    v(r.Position), common(r.Selected, r.Color, r.Attributes);
  }
  // Tags contribute only their position.
  for (std::int32_t i = 1; i <= d.TagCount; ++i) v(d.TagList[i]->Position);
  for (std::int32_t i = 1; i <= d.BitmapCount; ++i) {
    const auto& r = *d.BitmapList[i];
    for (const auto& c : r.Corner) v(c);
    // Bitmaps have no colour of their own here, so 0 fills its place in the packed word.
    common(r.Selected, 0, r.Attributes);
  }
  return out;
}

}  // namespace editor::ops::testing
