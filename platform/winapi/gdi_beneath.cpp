// Composing a picture beneath what is drawn: the owners of its pixels, the
// layers, and whether a rectangle is painted through.
#include <algorithm>
#include <bit>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "winapi/gdi_internal.h"

using namespace platform::gdi;

namespace {

// The plane of the last picture composed, kept for the next: a redraw
// composes one a frame, and a plane this size is worth not mapping anew.
thread_local std::vector<std::uint16_t> t_sparePlane;

// Whether none of the n owners is 0.
bool AllOwned(const std::uint16_t* owners, int n) {
#if defined(__SSE2__)
  if (n == Beneath::kTile) {
    // A tile's row.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(owners));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())) == 0;
  }
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto anyFree = [zero](const std::uint16_t* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)) != 0;
  };
  for (; i + 8 <= n; i += 8)
    if (anyFree(owners + i)) return false;
  // The rest as the last eight, when there are that many.
  if (i < n && n >= 8) return !anyFree(owners + n - 8);
#endif
  for (; i < n; ++i)
    if (owners[i] == 0) return false;
  return true;
}

// Whether every pixel of [x0, x1) x [y0, y1), on the surface, is painted.
bool AllOwned(Beneath& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    if (!AllOwned(b.Owner(x0, y), x1 - x0)) return false;
  return true;
}

Beneath* Composing(HDC dc) {
  Dc* d = FindDc(dc);
  return d && d->beneath && d->surface && d->beneath->Fits(*d->surface) ? d->beneath.get() : nullptr;
}

}  // namespace

bool platform::gdi::AnyPaintedBeneath(Dc& d, int left, int top, int right, int bottom) {
  if (!d.beneath || !d.surface || !d.beneath->Fits(*d.surface)) return false;
  Beneath* b = d.beneath.get();
  const DevicePoint p = ToDevice(d, left, top), q = ToDevice(d, right, bottom);
  const Span r = Clip(*d.surface, std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
  if (r.Empty()) return true;
  // Tile by tile: most of a picture composed of many strokes is soon
  // painted through, and a tile once found so is a bit to look at.
  constexpr int k = Beneath::kTile;
  const int tx0 = r.left / k, tx1 = (r.right - 1) / k;
  for (int ty = r.top / k; ty <= (r.bottom - 1) / k; ++ty) {
    std::uint64_t* row = b->TileRow(ty);
    const int y0 = ty * k, y1 = std::min(y0 + k, b->height);
    for (int w = tx0 / 64; w <= tx1 / 64; ++w)
      for (std::uint64_t missing = ~row[w] & Beneath::TileBits(w, tx0, tx1); missing != 0; missing &= missing - 1) {
        const int tx = 64 * w + std::countr_zero(missing);
        const int x0 = tx * k, x1 = std::min(x0 + k, b->width);
        if (AllOwned(*b, x0, y0, x1, y1)) {
          row[w] |= std::uint64_t(1) << (tx - 64 * w);
          continue;
        }
        // Not all of the tile: all of the part the rectangle takes?
        const int px0 = std::max(x0, r.left), px1 = std::min(x1, r.right);
        const int py0 = std::max(y0, r.top), py1 = std::min(y1, r.bottom);
        if ((px0 == x0 && px1 == x1 && py0 == y0 && py1 == y1) || !AllOwned(*b, px0, py0, px1, py1)) return false;
      }
  }
  return true;
}

namespace platform {

bool BeginDrawingBeneath(HDC dc) {
  Dc* d = FindDc(dc);
  if (!d || !d->surface) return false;
  auto b = std::make_unique<Beneath>();
  b->surface = d->surface;
  b->width = d->surface->width();
  b->height = d->surface->height();
  b->owners = std::move(t_sparePlane);
  b->owners.assign(std::size_t(b->width) * std::size_t(b->height), 0);
  b->tileWords = (b->width + 64 * Beneath::kTile - 1) / (64 * Beneath::kTile);
  b->paintedTiles.assign(std::size_t(b->tileWords) * std::size_t((b->height + Beneath::kTile - 1) / Beneath::kTile), 0);
  if (d->beneath) t_sparePlane = std::move(d->beneath->owners);
  d->beneath = std::move(b);
  d->UpdateFastPaths();
  return true;
}

void NextLayerBeneath(HDC dc) {
  Beneath* b = Composing(dc);
  if (!b) return;
  if (b->layer == 1) {
    // The numbers have run out: every layer so far becomes the first.
    for (std::uint16_t& o : b->owners) o = o ? Beneath::kFirst : 0;
    b->layer = Beneath::kFirst;
  }
  --b->layer;
}

void EndDrawingBeneath(HDC dc) {
  Dc* d = FindDc(dc);
  if (!d || !d->beneath) return;
  t_sparePlane = std::move(d->beneath->owners);
  d->beneath.reset();
  d->UpdateFastPaths();
}

}  // namespace platform
