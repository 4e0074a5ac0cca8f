// Inside the GDI: the logical-to-device mapping and the pixel arithmetic
// (the objects, contexts and handle tables are in winapi/gdi_fast.h, which
// the inline calls read).  Shared by winapi/gdi*.cpp and
// qt/gdi_text_qt.cpp; nothing outside the layer's GDI includes it.
#pragma once

#include <cstdint>

#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace platform::winapi {

// Recomputes the cached parts of the context (identity flag, selected
// object pointers, what the inline paths ask) after its state changed.
void Refresh(Dc& dc);

// ---- Mapping -----------------------------------------------------------

// Device coordinates are 64-bit so that no mapping overflows.
struct DevicePoint {
  std::int64_t x;
  std::int64_t y;
};

inline DevicePoint ToDevice(const Dc& dc, std::int64_t x, std::int64_t y) {
  if (dc.identity) return {x, y};
  const DcState& s = dc.state;
  const std::int64_t lx = x - s.windowOrg.x, ly = y - s.windowOrg.y;
  if (s.mapMode == MM_LOENGLISH)
    return {lx * dc.dpiX / 100 + s.viewportOrg.x, s.viewportOrg.y - ly * dc.dpiY / 100};
  return {lx + s.viewportOrg.x, ly + s.viewportOrg.y};
}
// A logical length along x or y as device pixels (signed; MM_LOENGLISH
// flips y).
std::int64_t ToDeviceDx(const Dc& dc, std::int64_t dx);
std::int64_t ToDeviceDy(const Dc& dc, std::int64_t dy);
std::int64_t ToLogicalDx(const Dc& dc, std::int64_t dx);
std::int64_t ToLogicalDy(const Dc& dc, std::int64_t dy);

// ---- Pixels ------------------------------------------------------------

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgb = 0x00FFFFFFu;

// A device rectangle, right and bottom exclusive, clipped to a surface.
struct Span {
  int left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};
Span Clip(const Surface& s, std::int64_t left, std::int64_t top, std::int64_t right,
          std::int64_t bottom);

// Tells the surface's listener about a changed rectangle (nothing when empty).
inline void Changed(const Surface& s, const Span& r) {
  if (!r.Empty()) s.NotifyChanged(r.left, r.top, r.right, r.bottom);
}
// The same for a rectangle still to be clipped, which only a watched
// surface needs.
inline void Changed(const Surface& s, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  if (s.Watched()) Changed(s, Clip(s, left, top, right, bottom));
}

// A brush's raw pixel (0xFFRRGGBB) at a device position; patterns tile
// from the device origin.
inline std::uint32_t BrushPixel(const Brush& b, std::int64_t x, std::int64_t y) {
  if (b.style != Brush::Style::Pattern) return Surface::FromColorRef(b.color);
  const Surface& p = *b.pattern;
  const std::int64_t w = p.width(), h = p.height();
  return p.Row(int(((y % h) + h) % h))[((x % w) + w) % w];
}

// The binary raster operation `mode` (R2_*) of pen p and destination d, both
// raw pixels.  mode - 1 is the truth table: bit 3 for (1, 1), bit 2 for
// (1, 0), bit 1 for (0, 1), bit 0 for (0, 0).
inline std::uint32_t Rop2(int mode, std::uint32_t p, std::uint32_t d) {
  switch (mode) {
    case R2_COPYPEN: return p;
    case R2_XORPEN: return (p ^ d) | kOpaque;
    case R2_NOT: return ~d | kOpaque;
    case R2_NOP: return d;
    default: break;
  }
  const unsigned t = unsigned(mode - 1);
  std::uint32_t r = 0;
  if (t & 8) r |= p & d;
  if (t & 4) r |= p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 1) r |= ~p & ~d;
  return r | kOpaque;
}

// Stock fonts' pixel size at a context's resolution.
inline int FontPixelSize(const Dc& dc, const Font& f) {
  return f.pixelSize * dc.dpiY / 96;
}

}  // namespace platform::winapi
