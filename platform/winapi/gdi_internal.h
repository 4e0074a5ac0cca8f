// Inside the GDI: the objects behind the handles, the device context's
// state, the handle tables and the logical-to-device mapping.  Shared by
// winapi/gdi*.cpp and qt/gdi_text_qt.cpp; nothing outside the layer's GDI
// includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "winapi/gdi.h"
#include "winapi/surface.h"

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

  // The selected objects, always valid (stock objects stand in).
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  Font* font = nullptr;
};

// ---- Handles -----------------------------------------------------------

// A handle is a slot index and a generation, so a stale or made-up handle
// is refused instead of reaching freed memory, and finding what it names is
// one index into an array.  Context handles fit in 16 bits (callers may
// pass one through the low word of a callback's data); object handles start
// above 0xFFFFF, so small values such as system colour numbers are never
// taken for objects.
template <class T, unsigned kIndexBits, unsigned kGenerations, unsigned kFirstGeneration>
class HandleTable {
 public:
  static constexpr unsigned kMaxSlots = (1u << kIndexBits) - 1;

  constexpr HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;
  ~HandleTable() {
    for (Slot& s : slots_) delete s.item;
  }

  // Takes ownership of item; returns the handle value, 0 when the table is
  // full (item stays the caller's then).
  std::uintptr_t Add(T* item) {
    unsigned index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      index = unsigned(slots_.size());
      slots_.push_back({kFirstGeneration, nullptr});
    }
    slots_[index].item = item;
    return (std::uintptr_t(slots_[index].generation) << kIndexBits) | (index + 1);
  }
  T* Find(std::uintptr_t handle) const {
    const std::uintptr_t index = (handle & ((1u << kIndexBits) - 1)) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == (handle >> kIndexBits) ? s.item : nullptr;
  }
  std::size_t Live() const { return slots_.size() - free_.size(); }
  // Frees the slot of a handle that Find accepts and gives its item back
  // to the caller.
  T* Remove(std::uintptr_t handle) {
    const unsigned index = unsigned(handle & ((1u << kIndexBits) - 1)) - 1;
    Slot& s = slots_[index];
    T* item = s.item;
    s.item = nullptr;
    s.generation = s.generation + 1 == kGenerations ? kFirstGeneration : s.generation + 1;
    free_.push_back(index);
    return item;
  }

 private:
  struct Slot {
    unsigned generation;
    T* item;  // owned
  };
  std::vector<Slot> slots_;
  std::vector<unsigned> free_;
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

// Recomputes the cached parts of the context (identity flag, selected
// object pointers) after its state changed.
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

}  // namespace platform::gdi
