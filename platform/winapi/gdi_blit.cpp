// Block transfers: BitBlt, StretchBlt and PatBlt with the ternary raster
// operations, and FillRect.
#include <algorithm>
#include <cstring>
#include <vector>

#include "winapi/gdi_internal.h"

using namespace platform::winapi;
using platform::Surface;

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// The ternary raster operation `code` (bits 16-23 of the operation) of
// pattern p, source s and destination d, raw pixels.  Bit k of the code is
// the result for pattern = k & 4, source = k & 2, destination = k & 1.
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (code) {
    case 0xCC: return s;
    case 0x33: return ~s | kOpaque;
    case 0x00: return kOpaque;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xF0: return p;
    case 0x55: return ~d | kOpaque;
    case 0x5A: return (p ^ d) | kOpaque;
    case 0x66: return (s ^ d) | kOpaque;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    default: break;
  }
  std::uint32_t r = 0;
  for (unsigned k = 0; k < 8; ++k) {
    if (!((code >> k) & 1)) continue;
    r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
  }
  return r | kOpaque;
}

bool UsesSource(unsigned code) { return ((code >> 2) ^ code) & 0x33; }
bool UsesPattern(unsigned code) { return ((code >> 4) ^ code) & 0x0F; }

// The device rectangle [left, right) x [top, bottom) that two logical
// corners span, with the directions the logical sizes had on the device.
struct DeviceBox {
  i64 left, top, right, bottom;
  bool flipX, flipY;
};

// A negative extent runs from the start pixel itself the other way, so
// (x, w) = (9, -10) covers the columns 9 down to 0.
DeviceBox Box(const Dc& dc, int x, int y, int w, int h) {
  const DevicePoint a = ToDevice(dc, x, y);
  const DevicePoint b = ToDevice(dc, i64(x) + w, i64(y) + h);
  const bool flipX = b.x < a.x, flipY = b.y < a.y;
  return {flipX ? b.x + 1 : a.x, flipY ? b.y + 1 : a.y, flipX ? a.x + 1 : b.x,
          flipY ? a.y + 1 : b.y, flipX, flipY};
}

// Source index for each destination index of a clipped range: the source
// pixel whose span holds the destination pixel's centre.
std::vector<i64> Sampling(i64 first, i64 last, i64 destSize, i64 sourceSize, bool mirror) {
  std::vector<i64> index;
  index.reserve(std::size_t(std::max<i64>(last - first, 0)));
  for (i64 i = first; i < last; ++i) {
    i64 j = i64((i128(2) * i + 1) * sourceSize / (i128(2) * destSize));
    index.push_back(mirror ? sourceSize - 1 - j : j);
  }
  return index;
}

BOOL Transfer(HDC destDc, int x, int y, int width, int height, HDC sourceDc, int sx, int sy,
              int sw, int sh, bool stretch, DWORD rop) {
  Dc* dest = FindDc(destDc);
  if (!dest) return FALSE;
  const unsigned code = (rop >> 16) & 0xFF;
  const bool needSource = UsesSource(code);
  Dc* source = needSource ? FindDc(sourceDc) : nullptr;
  if (needSource && !source) return FALSE;
  if (!dest->surface) return TRUE;
  Surface& out = *dest->surface;

  const DeviceBox to = Box(*dest, x, y, width, height);
  if (to.right <= to.left || to.bottom <= to.top) return TRUE;
  const Span clip = Clip(out, to.left, to.top, to.right, to.bottom);
  if (clip.Empty()) return TRUE;
  const Brush* brush = UsesPattern(code) ? dest->brush : nullptr;
  if (brush && brush->style == Brush::Style::Null) return TRUE;

  if (!needSource) {
    const bool solid = !brush || brush->style == Brush::Style::Solid;
    if (code == 0x00 || code == 0xFF || (code == 0xF0 && solid)) {
      // One colour whatever lay there (BLACKNESS, WHITENESS, PATCOPY in a
      // solid brush), as a picture is cleared before it is drawn.
      const std::uint32_t c = code == 0x00 ? kOpaque : code == 0xFF ? 0xFFFFFFFFu : BrushPixel(*brush, 0, 0);
      for (int row = clip.top; row < clip.bottom; ++row) std::fill(out.Row(row) + clip.left, out.Row(row) + clip.right, c);
      Changed(out, clip);
      return TRUE;
    }
    for (int row = clip.top; row < clip.bottom; ++row) {
      std::uint32_t* p = out.Row(row);
      for (int col = clip.left; col < clip.right; ++col)
        p[col] = Rop3(code, brush ? BrushPixel(*brush, col, row) : 0, 0, p[col]);
    }
    Changed(out, clip);
    return TRUE;
  }

  if (!source->surface) return TRUE;
  if (!stretch) {
    sw = width;
    sh = height;
  }
  const DeviceBox from = Box(*source, sx, sy, sw, sh);
  const i64 fromW = from.right - from.left, fromH = from.bottom - from.top;
  if (fromW <= 0 || fromH <= 0) return TRUE;

  // The common case: an unstretched copy, row by row.
  const Surface* in = source->surface;
  if (code == 0xCC && fromW == to.right - to.left && fromH == to.bottom - to.top &&
      from.flipX == to.flipX && from.flipY == to.flipY) {
    const i64 dx = from.left - to.left, dy = from.top - to.top;
    const Span copy{int(std::max<i64>(clip.left, -dx)), int(std::max<i64>(clip.top, -dy)),
                    int(std::min<i64>(clip.right, in->width() - dx)),
                    int(std::min<i64>(clip.bottom, in->height() - dy))};
    if (copy.Empty()) return TRUE;
    // Within one surface, rows go in the order that reads each before it is
    // overwritten.
    const bool upwards = in == &out && dy < 0;
    for (int k = 0; k < copy.bottom - copy.top; ++k) {
      const int row = upwards ? copy.bottom - 1 - k : copy.top + k;
      std::memmove(out.Row(row) + copy.left, in->Row(int(row + dy)) + (copy.left + dx),
                   std::size_t(copy.right - copy.left) * sizeof(std::uint32_t));
    }
    Changed(out, copy);
    return TRUE;
  }

  // Anything else within one surface reads from a copy of the source.
  Surface copy(0, 0);
  if (in == &out) {
    copy = *in;
    in = &copy;
  }

  const std::vector<i64> cols =
      Sampling(clip.left - to.left, clip.right - to.left, to.right - to.left, fromW, to.flipX != from.flipX);
  const std::vector<i64> rows =
      Sampling(clip.top - to.top, clip.bottom - to.top, to.bottom - to.top, fromH, to.flipY != from.flipY);
  Span changed{clip.right, clip.bottom, clip.left, clip.top};
  for (int row = clip.top; row < clip.bottom; ++row) {
    const i64 srcY = from.top + rows[std::size_t(row - clip.top)];
    if (srcY < 0 || srcY >= in->height()) continue;
    const std::uint32_t* s = in->Row(int(srcY));
    std::uint32_t* p = out.Row(row);
    for (int col = clip.left; col < clip.right; ++col) {
      const i64 srcX = from.left + cols[std::size_t(col - clip.left)];
      if (srcX < 0 || srcX >= in->width()) continue;
      p[col] = Rop3(code, brush ? BrushPixel(*brush, col, row) : 0, s[srcX], p[col]);
      changed.left = std::min(changed.left, col);
      changed.right = std::max(changed.right, col + 1);
    }
    changed.top = std::min(changed.top, row);
    changed.bottom = std::max(changed.bottom, row + 1);
  }
  Changed(out, changed);
  return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
  return Transfer(dest, x, y, width, height, source, sourceX, sourceY, 0, 0, false, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
  return Transfer(dest, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                  true, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource((rop >> 16) & 0xFF)) return FALSE;
  return Transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, false, rop);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Dc* d = FindDc(dc);
  auto* b = Find<Brush>(brush, ObjectKind::Brush);
  if (!d || !rect || !b) return 0;
  if (!d->surface || b->style == Brush::Style::Null) return 1;
  const DevicePoint a = ToDevice(*d, rect->left, rect->top);
  const DevicePoint c = ToDevice(*d, rect->right, rect->bottom);
  const Span clip =
      Clip(*d->surface, std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
  for (int row = clip.top; row < clip.bottom; ++row) {
    std::uint32_t* p = d->surface->Row(row);
    for (int col = clip.left; col < clip.right; ++col) p[col] = BrushPixel(*b, col, row);
  }
  Changed(*d->surface, clip);
  return 1;
}
