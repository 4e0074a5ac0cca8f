// The records behind the GDI's handles, and the common cases of the calls
// that drawing routines make by the thousand (MoveTo, LineTo, SetPixel,
// Rectangle, CreatePen, SelectObject, DeleteObject), decided inline so that
// a wireframe segment with its own pen costs a few dozen instructions.  Each
// inline call hands what it does not decide to its out-of-line part, which
// holds every rule.
//
// Part of winapi/gdi.h, which includes it at its end: include that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "winapi/surface.h"
#include "winapi/types.h"

namespace platform::gdi {

// ---- Objects -----------------------------------------------------------

enum class Kind { Pen, Brush, Bitmap, Font };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;
  int selections = 0;  // current selections in live contexts
};

struct Pen : Object {
  Pen(int s, COLORREF c) : Object(Kind::Pen), style(s), color(c & 0xFFFFFF), pixel(Surface::FromColorRef(c)) {}
  int style;
  COLORREF color;       // 24 bits
  std::uint32_t pixel;  // the colour as the surface holds it
};

struct Brush : Object {
  enum class Style { Solid, Null, Pattern };
  Brush(Style s, COLORREF c) : Object(Kind::Brush), style(s), color(c & 0xFFFFFF) {}
  Style style;
  COLORREF color;                    // solid brushes
  std::unique_ptr<Surface> pattern;  // pattern brushes: a copy of the bitmap
};

struct Bitmap : Object {
  Bitmap(int w, int h) : Object(Kind::Bitmap), surface(w, h, 0) {}
  Bitmap(int w, int h, std::vector<std::uint32_t>&& storage)
      : Object(Kind::Bitmap), surface(w, h, 0, std::move(storage)) {}
  Surface surface;
  HDC selectedInto = nullptr;
};

struct Font : Object {
  // Condensed is the system font's face: dialogs were laid out for its
  // narrow 8-pixel cells.
  enum class Face { Proportional, Fixed, Condensed };
  Font(Face f, int px, bool b) : Object(Kind::Font), face(f), pixelSize(px), bold(b) {}
  Face face;
  int pixelSize;  // at 96 dots per inch
  bool bold;
};

// ---- Contexts ----------------------------------------------------------

// Who painted each pixel of a picture composed from its top down
// (platform::BeginDrawingBeneath): 0 for no one, else the number of the
// layer that did.  Layers count down from the first, so a pixel may be
// painted while its number is at most the current layer's: while no one or
// the current layer itself has painted it.
struct Beneath {
  static constexpr std::uint16_t kFirst = 0xFFFF;
  // The side of the tiles whose pixels are known to be all painted.
  static constexpr int kTile = 8;

  const Surface* surface = nullptr;
  int width = 0, height = 0;
  std::vector<std::uint16_t> owners;  // row by row, as the surface's pixels
  std::uint16_t layer = kFirst;
  // Tiles of kTile x kTile pixels, a bit each, 64 to a word, row by row:
  // 1 where every pixel of the tile on the surface has been found painted
  // (pixels never become free again), 0 where that is not known.
  int tileWords = 0;  // words a row of tiles takes
  std::vector<std::uint64_t> paintedTiles;

  // Whether the plane is still the surface's: a surface that changed size
  // or a bitmap selected since is drawn over as ever.
  bool Fits(const Surface& s) const { return &s == surface && s.width() == width && s.height() == height; }
  std::uint16_t* Owner(int x, int y) { return owners.data() + std::size_t(y) * std::size_t(width) + x; }
  std::uint64_t* TileRow(int ty) { return paintedTiles.data() + std::size_t(ty) * std::size_t(tileWords); }
  // The bits of word w for the tiles tx0 to tx1.
  static std::uint64_t TileBits(int w, int tx0, int tx1) {
    const int from = tx0 > 64 * w ? tx0 - 64 * w : 0, to = tx1 < 64 * w + 63 ? tx1 - 64 * w : 63;
    return (~std::uint64_t(0) >> (63 - to)) & (~std::uint64_t(0) << from);
  }
  // Whether every tile that the device rectangle [x0, x1] x [y0, y1]
  // (inclusive, on the surface) touches is known to be painted, in one
  // word of each row of tiles; false when that takes a closer look.
  bool TilesPainted(int x0, int y0, int x1, int y1) {
    const unsigned tx0 = unsigned(x0) / kTile, tx1 = unsigned(x1) / kTile;
    if (tx0 / 64 != tx1 / 64) return false;
    const std::uint64_t bits = TileBits(int(tx0 / 64), int(tx0), int(tx1));
    const std::uint64_t* row = TileRow(int(unsigned(y0) / kTile)) + tx0 / 64;
    const std::uint64_t* last = TileRow(int(unsigned(y1) / kTile)) + tx0 / 64;
    while (row <= last && (*row & bits) == bits) row += tileWords;
    return row > last;
  }
  // Whether the pixel, which lies on the surface, may be painted; it then
  // belongs to the current layer.
  bool Take(int x, int y) {
    std::uint16_t& o = *Owner(x, y);
    if (o > layer) return false;
    o = layer;
    return true;
  }
};

// Everything SaveDC keeps.
struct DcState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;  // memory contexts only
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  POINT position{0, 0};  // logical
};

struct Dc {
  enum class Type { Surface, Memory, Display };
  Type type = Type::Surface;
  HDC handle = nullptr;
  HWND owner = nullptr;
  Surface* surface = nullptr;  // where drawing goes; nullptr draws nowhere
  int dpiX = 96;
  int dpiY = 96;
  bool printer = false;
  bool identity = true;  // MM_TEXT with both origins at 0
  DcState state;
  std::vector<DcState> saved;

  // What a memory context draws into while the stock 1 x 1 bitmap is
  // selected: every context has its own pixel.
  std::unique_ptr<Surface> defaultPixel;  // memory contexts only

  // The owners of the pixels while a picture is composed beneath.
  std::unique_ptr<Beneath> beneath;

  // The selected objects, always valid (stock objects stand in).
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;

  // What the inline paths ask, kept by UpdateFastPaths whenever the pen,
  // the brush, the mode, the mapping, the surface or composing beneath
  // changes: device pixels on a surface, painted over (devicePixels), in
  // R2_COPYPEN (copyMode), with a pen that draws (copyPen), and a solid
  // brush too (copyFrame); the same beneath a picture's earlier layers
  // (beneathPixels, beneathPen, beneathFrame).
  bool devicePixels = false;
  bool copyMode = false;
  bool copyPen = false;
  bool copyFrame = false;
  bool beneathPixels = false;
  bool beneathPen = false;
  bool beneathFrame = false;
  std::uint32_t penPixel = 0;  // the pen's colour as the surface holds it

  void UpdateFastPaths() {
    devicePixels = identity && surface && !beneath;
    copyMode = devicePixels && state.rop2 == R2_COPYPEN;
    copyPen = copyMode && pen->style != PS_NULL;
    copyFrame = copyPen && brush->style == Brush::Style::Solid;
    beneathPixels = identity && surface && beneath;
    beneathPen = beneathPixels && state.rop2 == R2_COPYPEN && pen->style != PS_NULL;
    beneathFrame = beneathPen && brush->style == Brush::Style::Solid;
    penPixel = pen->pixel;
  }
  // The owners of the surface's pixels while they are still the
  // surface's, on a surface that no window shows: where the inline paths
  // draw beneath.
  Beneath* UnwatchedBeneath() const {
    return !surface->Watched() && beneath->width == surface->width() && beneath->height == surface->height()
               ? beneath.get()
               : nullptr;
  }
};

// ---- Handles -----------------------------------------------------------

// A handle is a slot index and a generation, so a stale or made-up handle
// is refused instead of reaching freed memory, and finding what it names is
// one index into an array.  Context handles fit in 16 bits (callers may
// pass one through the low word of a callback's data); object handles start
// above 0xFFFFF, so small values such as system colour numbers are never
// taken for objects.  The slots are a fixed array, slot 0 never used, so
// that a handle's index needs no bound but its bits: an unused slot holds
// nothing, and the pages of slots never used are never touched.  Freed
// slots are chained through the slots themselves, the last freed taken
// first.
template <class T, unsigned kIndexBits, unsigned kGenerations, unsigned kFirstGeneration>
class HandleTable {
 public:
  static constexpr unsigned kSlots = 1u << kIndexBits;

  constexpr HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  ~HandleTable() {
    for (unsigned i = 1; i <= handedOut_; ++i) delete slots_[i].item;
  }

  // Takes ownership of item; returns the handle value, 0 when the table is
  // full (item stays the caller's then).
  std::uintptr_t Add(T* item) {
    unsigned index = freeHead_;
    if (index != 0) {
      freeHead_ = slots_[index].nextFree;
      --freeCount_;
    } else {
      if (handedOut_ == kSlots - 1) return 0;
      index = ++handedOut_;
      slots_[index].generation = kFirstGeneration;
    }
    slots_[index].item = item;
    return (std::uintptr_t(slots_[index].generation) << kIndexBits) | index;
  }
  T* Find(std::uintptr_t handle) const {
    const Slot& s = slots_[handle & (kSlots - 1)];
    return s.generation == (handle >> kIndexBits) ? s.item : nullptr;
  }
  std::size_t Live() const { return handedOut_ - freeCount_; }
  // Frees the slot of a handle that Find accepts and gives its item back
  // to the caller.
  T* Remove(std::uintptr_t handle) {
    const unsigned index = unsigned(handle & (kSlots - 1));
    Slot& s = slots_[index];
    T* item = s.item;
    s.item = nullptr;
    s.generation = s.generation + 1 == kGenerations ? kFirstGeneration : s.generation + 1;
    s.nextFree = freeHead_;
    freeHead_ = index;
    ++freeCount_;
    return item;
  }

 private:
  struct Slot {
    unsigned generation = 0;
    unsigned nextFree = 0;  // the next free slot while this one is free, 0 for none
    T* item = nullptr;      // owned
  };
  // All zero as the program starts, so that the table takes no room in the
  // program's file.
  Slot slots_[kSlots] = {};
  unsigned handedOut_ = 0;  // slots [1, handedOut_] have been handed out
  unsigned freeHead_ = 0;   // the last slot freed, 0 for none
  std::size_t freeCount_ = 0;
};

using DcTable = HandleTable<Dc, 12, 16, 0>;
using ObjectTable = HandleTable<Object, 20, 4096, 1>;

// Constant-initialised, so that they serve any caller, even one that runs
// before main.
inline constinit DcTable g_dcs{};
inline constinit ObjectTable g_objects{};

// The context or object behind a handle, or nullptr.
inline Dc* FindDc(HDC dc) { return g_dcs.Find(reinterpret_cast<std::uintptr_t>(dc)); }
inline Object* FindObject(HGDIOBJ object) { return g_objects.Find(reinterpret_cast<std::uintptr_t>(object)); }
template <class T>
T* Find(HGDIOBJ object, Kind kind) {
  Object* o = FindObject(object);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}

// Pens deleted, kept to be made again: a drawing routine that makes,
// selects and deletes a pen for every stroke allocates nothing once it has
// drawn its first.
template <class T>
class Spares {
 public:
  constexpr Spares() = default;
  Spares(const Spares&) = delete;
  Spares& operator=(const Spares&) = delete;
  ~Spares() {
    for (std::size_t i = 0; i < count_; ++i) delete kept_[i];
  }
  // A kept object or nullptr.
  T* Take() { return count_ ? kept_[--count_] : nullptr; }
  bool Full() const { return count_ == kMax; }
  // Keeps t, which the caller gives up; the spares must not be full.
  void Keep(T* t) { kept_[count_++] = t; }

 private:
  static constexpr std::size_t kMax = 64;
  T* kept_[kMax] = {};
  std::size_t count_ = 0;
};

// Constant-initialised, so that they outlast every object that deletes a
// pen or brush as the program ends.
inline constinit Spares<Pen> g_sparePens{};
inline constinit Spares<Brush> g_spareBrushes{};

// Whether lines and rectangles take the plain per-pixel paths
// (platform::UsePlainPixelPaths).
inline bool g_plainPaths = false;

inline DWORD PackPoint(POINT p) { return DWORD(LOWORD(unsigned(p.x))) | (DWORD(LOWORD(unsigned(p.y))) << 16); }

// The current position is written whole, as one 64-bit word: a LineTo
// right after a MoveTo reads it back whole, which a processor serves
// straight from the pending store only when one store wrote it all (two
// halves written apart stall the read until both reach the cache).
inline void MovePosition(DcState& s, int x, int y) {
  static_assert(sizeof(POINT) == sizeof(std::uint64_t));
  const std::uint64_t whole = std::uint64_t(std::uint32_t(x)) | std::uint64_t(std::uint32_t(y)) << 32;
  std::memcpy(&s.position, &whole, sizeof whole);
}

// Selects a pen, brush or font: the one it displaces is at hand in the
// context, so nothing is looked up.
template <class T>
HGDIOBJ SelectDrawingObject(Dc& dc, HGDIOBJ& slot, T*& current, T* o, HGDIOBJ handle) {
  const HGDIOBJ old = slot;
  if (old == handle) return old;
  if (!current->stock) --current->selections;
  if (!o->stock) ++o->selections;
  slot = handle;
  current = o;
  dc.UpdateFastPaths();
  return old;
}

// ---- What the inline calls leave to the layer --------------------------

// LineTo from `from`, the position already moved on.
BOOL LineFrom(Dc& dc, POINT from, int x, int y);
// A one-pixel line in R2_COPYPEN from (x0, y0) towards (x1, y1), both on
// the surface and apart, as LineTo draws it; and the same beneath a
// picture's earlier layers.
void CopyPenLine(Surface& s, std::uint32_t color, int x0, int y0, int x1, int y1);
void BeneathPenLine(Surface& s, Beneath& b, std::uint32_t color, int x0, int y0, int x1, int y1);
BOOL AnyRectangle(HDC dc, int left, int top, int right, int bottom);
// A rectangle framed in pen and filled with brush, whole on the surface,
// left < right and top < bottom; and the same beneath a picture's earlier
// layers.
void FramedRectangle(Surface& s, std::uint32_t pen, std::uint32_t brush, int left, int top, int right, int bottom);
void FramedRectangleBeneath(Surface& s, Beneath& b, std::uint32_t pen, std::uint32_t brush, int left, int top,
                            int right, int bottom);
COLORREF AnySetPixel(HDC dc, int x, int y, COLORREF color);
// AllPaintedBeneath for what it does not decide inline.
bool AnyPaintedBeneath(Dc& dc, int left, int top, int right, int bottom);
HPEN NewPen(int style, COLORREF color);
HGDIOBJ SelectAny(HDC dc, HGDIOBJ object);
BOOL DeleteAny(HGDIOBJ object);

}  // namespace platform::gdi

// ---- The inline calls --------------------------------------------------

inline DWORD MoveTo(HDC dc, int x, int y) {
  platform::gdi::Dc* d = platform::gdi::FindDc(dc);
  if (!d) return 0;
  const POINT old = d->state.position;
  platform::gdi::MovePosition(d->state, x, y);
  return platform::gdi::PackPoint(old);
}

inline BOOL LineTo(HDC dc, int x, int y) {
  using namespace platform::gdi;
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  const POINT from = d->state.position;
  MovePosition(d->state, x, y);
  if (d->copyPen && !g_plainPaths) {
    // Both ends on a surface that no window shows (a picture being
    // composed): the line goes straight into its rows, a stroke that ends
    // where it starts draws nothing.
    platform::Surface& s = *d->surface;
    const unsigned w = unsigned(s.width()), h = unsigned(s.height());
    if (!s.Watched() && unsigned(from.x) < w && unsigned(x) < w && unsigned(from.y) < h && unsigned(y) < h) {
      if (from.x != x || from.y != y) CopyPenLine(s, d->penPixel, from.x, from.y, x, y);
      return TRUE;
    }
  } else if (d->beneathPen && !g_plainPaths) {
    // The same beneath what a picture's earlier layers painted.
    platform::Surface& s = *d->surface;
    const unsigned w = unsigned(s.width()), h = unsigned(s.height());
    Beneath* b = d->UnwatchedBeneath();
    if (b && unsigned(from.x) < w && unsigned(x) < w && unsigned(from.y) < h && unsigned(y) < h) {
      if (from.x != x || from.y != y) BeneathPenLine(s, *b, d->penPixel, from.x, from.y, x, y);
      return TRUE;
    }
  }
  return LineFrom(*d, from, x, y);
}

inline BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  using namespace platform::gdi;
  Dc* d = FindDc(dc);
  if (d && (d->copyFrame || d->beneathFrame) && !g_plainPaths) {
    // A framed rectangle in one colour each (a selection square) whole on
    // a picture being composed.
    platform::Surface& s = *d->surface;
    if (!s.Watched() && 0 <= left && left < right && right <= s.width() && 0 <= top && top < bottom &&
        bottom <= s.height()) {
      const std::uint32_t brush = platform::Surface::FromColorRef(d->brush->color);
      if (d->copyFrame) {
        FramedRectangle(s, d->penPixel, brush, left, top, right, bottom);
        return TRUE;
      }
      if (Beneath* b = d->UnwatchedBeneath()) {
        FramedRectangleBeneath(s, *b, d->penPixel, brush, left, top, right, bottom);
        return TRUE;
      }
    }
  }
  return AnyRectangle(dc, left, top, right, bottom);
}

inline COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  using namespace platform::gdi;
  Dc* d = FindDc(dc);
  if (!d || !(d->devicePixels || d->beneathPixels)) return AnySetPixel(dc, x, y, color);
  platform::Surface& s = *d->surface;
  if (unsigned(x) >= unsigned(s.width()) || unsigned(y) >= unsigned(s.height())) return CLR_INVALID;
  if (d->beneathPixels) {
    // Beneath a picture's earlier layers: only where none painted.
    Beneath* b = d->UnwatchedBeneath();
    if (!b) return AnySetPixel(dc, x, y, color);
    if (!b->Take(x, y)) return color & 0xFFFFFF;
  }
  s.Set(x, y, color);
  s.NotifyChanged(x, y, x + 1, y + 1);
  return color & 0xFFFFFF;
}

inline HPEN CreatePen(int style, int, COLORREF color) {
  using namespace platform::gdi;
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  // A pen deleted before is made again in its slot's place, as it was
  // deleted: nothing allocated.
  Pen* pen = g_sparePens.Take();
  if (!pen) return NewPen(style, color);
  pen->style = style;
  pen->color = color & 0xFFFFFF;
  pen->pixel = platform::Surface::FromColorRef(color);
  pen->selections = 0;
  const std::uintptr_t handle = g_objects.Add(pen);
  if (!handle) g_sparePens.Keep(pen);
  return reinterpret_cast<HPEN>(handle);
}

inline HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  using namespace platform::gdi;
  Dc* d = FindDc(dc);
  Object* o = FindObject(object);
  if (d && o) {
    // Pens and brushes, which drawing routines select by the thousand.
    if (o->kind == Kind::Pen) return SelectDrawingObject(*d, d->state.pen, d->pen, static_cast<Pen*>(o), object);
    if (o->kind == Kind::Brush)
      return SelectDrawingObject(*d, d->state.brush, d->brush, static_cast<Brush*>(o), object);
  }
  return SelectAny(dc, object);
}

inline BOOL DeleteObject(HGDIOBJ object) {
  using namespace platform::gdi;
  Object* o = FindObject(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  if (o->selections > 0) return FALSE;
  if (o->kind == Kind::Pen && !g_sparePens.Full()) {
    // Kept for the next CreatePen.
    g_objects.Remove(reinterpret_cast<std::uintptr_t>(object));
    g_sparePens.Keep(static_cast<Pen*>(o));
    return TRUE;
  }
  return DeleteAny(object);
}

inline bool platform::AllPaintedBeneath(HDC dc, int left, int top, int right, int bottom) {
  using namespace platform::gdi;
  Dc* d = FindDc(dc);
  if (!d || !d->beneathPixels) return d && d->beneath ? AnyPaintedBeneath(*d, left, top, right, bottom) : false;
  // Device pixels: mostly a rectangle on tiles painted through.
  Beneath& b = *d->beneath;
  const int w = b.width, h = b.height;
  if (w != d->surface->width() || h != d->surface->height()) return false;
  const auto clamp = [](int v, int high) { return v < 0 ? 0 : v > high ? high : v; };
  const int l = clamp(left < right ? left : right, w), r = clamp(left < right ? right : left, w);
  const int t = clamp(top < bottom ? top : bottom, h), u = clamp(top < bottom ? bottom : top, h);
  if (l >= r || t >= u) return true;
  if (b.TilesPainted(l, t, r - 1, u - 1)) return true;
  return AnyPaintedBeneath(*d, l, t, r, u);
}
