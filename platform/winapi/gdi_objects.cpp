// GDI handles, objects and contexts: the handle tables, stock objects,
// creating, selecting and deleting objects, the context's attributes, saved
// states and mapping, and what the devices report.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <strings.h>

#include "winapi/census.h"
#include "winapi/gdi_internal.h"

namespace platform::gdi {
namespace {

// Puts an object into the table, which owns it from then on; 0 (and the
// object gone) when the table is full.
HGDIOBJ AddObject(Object* o) {
  // Once Add accepts the object, the table owns it and deletes it with the table. On a full table
  // the object is deleted here, so a caller must not touch its pointer after a 0 handle.
  const std::uintptr_t handle = g_objects.Add(o);
  if (!handle) delete o;
  return reinterpret_cast<HGDIOBJ>(handle);
}

// The stock objects, indexed by their GetStockObject numbers.
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

// Built once, on the first call to Stocks. Its handles are marked stock, so DeleteObject returns
// TRUE for them without freeing them, and selecting them changes no selection counts.
struct Stock {
  HGDIOBJ objects[kStockCount] = {};
  HBITMAP defaultBitmap = nullptr;  // the 1 x 1 bitmap of a new memory context
  Stock() {
    auto brush = [](COLORREF c) { return std::make_unique<Brush>(Brush::Style::Solid, c); };
    auto pen = [](int style, COLORREF c) { return std::make_unique<Pen>(style, c); };
    auto font = [](Font::Face f, int px, bool bold) { return std::make_unique<Font>(f, px, bold); };
    // Numbers with no stock object stay empty, and GetStockObject returns nullptr for them.
    std::unique_ptr<Object> made[kStockCount];
    made[WHITE_BRUSH] = brush(0xFFFFFF);
    made[LTGRAY_BRUSH] = brush(0xC0C0C0);
    made[GRAY_BRUSH] = brush(0x808080);
    made[DKGRAY_BRUSH] = brush(0x404040);
    made[BLACK_BRUSH] = brush(0x000000);
    made[NULL_BRUSH] = std::make_unique<Brush>(Brush::Style::Null, 0);
    made[WHITE_PEN] = pen(PS_SOLID, 0xFFFFFF);
    made[BLACK_PEN] = pen(PS_SOLID, 0x000000);
    made[NULL_PEN] = pen(PS_NULL, 0);
    made[OEM_FIXED_FONT] = font(Font::Face::Fixed, 13, false);
    made[ANSI_FIXED_FONT] = font(Font::Face::Fixed, 13, false);
    made[ANSI_VAR_FONT] = font(Font::Face::Proportional, 12, false);
    made[SYSTEM_FONT] = font(Font::Face::Condensed, 12, true);
    made[DEVICE_DEFAULT_FONT] = font(Font::Face::Condensed, 12, true);
    made[SYSTEM_FIXED_FONT] = font(Font::Face::Fixed, 13, false);
    for (int i = 0; i < kStockCount; ++i) {
      if (!made[i]) continue;
      made[i]->stock = true;
      // If the table is already full, the object is deleted and its number's handle stays 0.
      objects[i] = AddObject(made[i].release());
    }
    auto bitmap = std::make_unique<Bitmap>(1, 1);
    bitmap->stock = true;
    // Every new memory context selects this 1 x 1 bitmap, but Refresh points the context at its
    // own defaultPixel surface instead of this bitmap's.
    defaultBitmap = AddObject(bitmap.release());
  }
};

// A function-local static, so the stock objects are made on the first call, whatever code makes
// that call.
const Stock& Stocks() {
  static const Stock stock;
  return stock;
}

// A new object's handle; the stock objects take the first slots.
HGDIOBJ NewObject(std::unique_ptr<Object> o) {
  // Calling Stocks first makes the stock objects take the lowest slots, before any object a caller
  // makes.
  Stocks();
  return AddObject(o.release());
}

HGDIOBJ NewSolidBrush(COLORREF color) {
  // Only solid brushes without a pattern are ever kept as spares (see FreeObject), so a reused
  // brush needs only its style, colour and count reset.
  Brush* brush = g_spareBrushes.Take();
  if (!brush) return NewObject(std::make_unique<Brush>(Brush::Style::Solid, color));
  brush->style = Brush::Style::Solid;
  brush->color = color & kRgb;
  brush->selections = 0;
  Stocks();
  return AddObject(brush);
}

// The pixels of the bitmap deleted last, kept for the next one of about
// its size: a view composes each redraw in a bitmap it makes and deletes,
// and storage that size would come fresh from the system, page by page.
// Never freed, so that a bitmap deleted as the program ends still finds it.
std::vector<std::uint32_t>& SparePixels() {
  // Move-assigning a bitmap's pixels here frees the vector held before, so at most one set of
  // pixels is kept.
  static auto* spare = new std::vector<std::uint32_t>();
  return *spare;
}

// Frees an object's handle, keeping a pen or solid brush for the next one,
// and a bitmap's pixels.
void FreeObject(HGDIOBJ handle) {
  Object* o = g_objects.Remove(reinterpret_cast<std::uintptr_t>(handle));
  // The handle must be one that FindObject accepts, because Remove does not check it. DeleteAny
  // and the inline DeleteObject check it before they get here.
  if (o->kind == Kind::Pen && !g_sparePens.Full()) g_sparePens.Keep(static_cast<Pen*>(o));
  else if (o->kind == Kind::Brush && !static_cast<Brush*>(o)->pattern && !g_spareBrushes.Full())
    g_spareBrushes.Keep(static_cast<Brush*>(o));
  else {
    // The pixels are taken out before the delete, so the next NewBitmap of a similar size can
    // reuse them.
    if (o->kind == Kind::Bitmap) SparePixels() = static_cast<Bitmap*>(o)->surface.Release();
    delete o;
  }
}

// A program starts with 640 x 480. SetDisplaySize ignores sizes that are not positive, so both
// values always stay positive.
int g_displayWidth = 640;
int g_displayHeight = 480;

// Bitmaps are capped (platform::BitmapSizeAllowed) so that a hostile size is
// refused instead of exhausting memory.
Bitmap* NewBitmap(int width, int height, HBITMAP* handle) {
  if (width < 0 || height < 0) return nullptr;
  // A bitmap with zero width or zero height becomes 1 x 1, so every surface has at least one
  // pixel.
  if (width == 0 || height == 0) width = height = 1;
  if (!platform::BitmapSizeAllowed(width, height)) return nullptr;
  std::unique_ptr<Bitmap> b;
  try {
    // The spare pixels serve one that needs most of them.
    std::vector<std::uint32_t>& spare = SparePixels();
    const std::size_t n = std::size_t(width) * std::size_t(height);
    // The spare pixels are reused only when their capacity is between n and 2n. For a 100 x 100
    // bitmap (n = 10000), a spare of 15000 is reused and one of 25000 is not.
    if (spare.capacity() >= n && spare.capacity() <= 2 * n)
      b = std::make_unique<Bitmap>(width, height, std::move(spare));
    else b = std::make_unique<Bitmap>(width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  Bitmap* raw = b.get();
  *handle = NewObject(std::move(b));
  // When the table is full, NewObject has already deleted the bitmap, so raw is returned only
  // together with a handle.
  return *handle ? raw : nullptr;
}

// One selection of an object ends; stock objects keep no counts.
void Release(Object* o) {
  // Stale handles (nullptr) and stock objects are skipped, so a stock object's count never moves.
  if (!o || o->stock) return;
  --o->selections;
  if (o->kind == Kind::Bitmap) static_cast<Bitmap*>(o)->selectedInto = nullptr;
}

// Selects one object into a context and keeps the counts; returns the
// displaced handle or 0.
HGDIOBJ Select(Dc& dc, HGDIOBJ handle) {
  Object* o = FindObject(handle);
  if (!o) return nullptr;
  switch (o->kind) {
    // Pens, brushes and fonts go through the same routine the inline SelectObject uses, so the
    // counts and fast-path flags stay the same on both paths.
    case Kind::Pen: return SelectDrawingObject(dc, dc.state.pen, dc.pen, static_cast<Pen*>(o), handle);
    case Kind::Brush: return SelectDrawingObject(dc, dc.state.brush, dc.brush, static_cast<Brush*>(o), handle);
    case Kind::Font: return SelectDrawingObject(dc, dc.state.font, dc.font, static_cast<Font*>(o), handle);
    case Kind::Bitmap: break;
  }
  // Only memory contexts take bitmaps; any other context refuses them with nullptr.
  if (dc.type != Dc::Type::Memory) return nullptr;
  auto* b = static_cast<Bitmap*>(o);
  // A non-stock bitmap that is selected in another context is refused, so it draws into one
  // context at a time.
  if (!b->stock && b->selectedInto && b->selectedInto != dc.handle) return nullptr;
  const HGDIOBJ old = dc.state.bitmap;
  // Reselecting the current bitmap returns early, so its count does not grow.
  if (old == handle) return old;
  Release(FindObject(old));
  if (!b->stock) {
    ++b->selections;
    b->selectedInto = dc.handle;
  }
  dc.state.bitmap = handle;
  // A bitmap changes the surface too.
  Refresh(dc);
  return old;
}

void DeselectAll(Dc& dc) {
  // Release copes with handles that no longer resolve, so a context whose objects have changed can
  // still be freed.
  for (HGDIOBJ h : {dc.state.pen, dc.state.brush, dc.state.font, dc.state.bitmap})
    Release(FindObject(h));
}

HDC NewDc(Dc::Type type, Surface* surface, HWND owner) {
  const Stock& stock = Stocks();
  auto dc = std::make_unique<Dc>();
  Dc* raw = dc.get();
  raw->type = type;
  raw->owner = owner;
  raw->surface = surface;
  // The pixel is made before the handle, so a memory context never lacks a surface while its stock
  // bitmap is selected.
  if (type == Dc::Type::Memory) raw->defaultPixel = std::make_unique<Surface>(1, 1, 0);
  const std::uintptr_t value = g_dcs.Add(dc.get());
  // A full context table leaves dc owning the context, which frees it on return.
  if (!value) return nullptr;
  dc.release();
  raw->handle = reinterpret_cast<HDC>(value);
  // Stock objects need no selection counts: they are never deleted, and the
  // default bitmap goes into any number of contexts.
  raw->state.pen = stock.objects[BLACK_PEN];
  raw->state.brush = stock.objects[WHITE_BRUSH];
  raw->state.font = stock.objects[SYSTEM_FONT];
  if (type == Dc::Type::Memory) raw->state.bitmap = stock.defaultBitmap;
  Refresh(*raw);
  return raw->handle;
}

void FreeDc(Dc& dc) {
  DeselectAll(dc);
  // The context is deleted after its slot is freed; its unique_ptr members (defaultPixel, beneath)
  // go with it.
  delete g_dcs.Remove(reinterpret_cast<std::uintptr_t>(dc.handle));
}

}  // namespace

// The same spare-pen reuse as the inline CreatePen, for calls that fall through to it when no
// spare is kept.
HGDIOBJ NewPen(int style, COLORREF color) {
  Pen* pen = g_sparePens.Take();
  if (!pen) return NewObject(std::make_unique<Pen>(style, color));
  pen->style = style;
  pen->color = color & kRgb;
  pen->pixel = Surface::FromColorRef(color);
  pen->selections = 0;
  Stocks();
  return AddObject(pen);
}

HGDIOBJ SelectAny(HDC dc, HGDIOBJ object) {
  Dc* d = FindDc(dc);
  return d ? Select(*d, object) : nullptr;
}

BOOL DeleteAny(HGDIOBJ object) {
  Object* o = FindObject(object);
  if (!o) return FALSE;
  if (o->stock) return TRUE;
  // An object still selected anywhere is refused, so no context's pointer to it is left dangling.
  if (o->selections > 0) return FALSE;
  FreeObject(object);
  return TRUE;
}

void Refresh(Dc& dc) {
  const Stock& stock = Stocks();
  // A handle that no longer resolves, or names an object of another kind, falls back to the stock
  // default. This keeps the context's pen, brush and font pointers valid for the inline paths.
  auto pick = [](HGDIOBJ h, HGDIOBJ fallback, Kind kind) {
    Object* o = FindObject(h);
    return o && o->kind == kind ? o : FindObject(fallback);
  };
  dc.pen = static_cast<Pen*>(pick(dc.state.pen, stock.objects[BLACK_PEN], Kind::Pen));
  dc.brush = static_cast<Brush*>(pick(dc.state.brush, stock.objects[WHITE_BRUSH], Kind::Brush));
  dc.font = static_cast<Font*>(pick(dc.state.font, stock.objects[SYSTEM_FONT], Kind::Font));
  if (dc.type == Dc::Type::Memory) {
    auto* b = Find<Bitmap>(dc.state.bitmap, Kind::Bitmap);
    // The stock bitmap maps to the context's own defaultPixel. A bitmap handle that no longer
    // resolves leaves the context drawing nowhere.
    dc.surface = !b ? nullptr : b->stock ? dc.defaultPixel.get() : &b->surface;
  }
  // Another bitmap ends composing beneath the last one's picture.
  if (dc.beneath && !(dc.surface && dc.beneath->Fits(*dc.surface))) dc.beneath.reset();
  const DcState& s = dc.state;
  // Identity holds when the two origins are equal, not only when both are 0. With window and
  // viewport origins both at (5, 5), ToDevice gives x - 5 + 5 = x.
  dc.identity = s.mapMode == MM_TEXT && s.windowOrg.x == s.viewportOrg.x &&
                s.windowOrg.y == s.viewportOrg.y;
  dc.UpdateFastPaths();
}

// ---- Mapping -----------------------------------------------------------

std::int64_t ToDeviceDx(const Dc& dc, std::int64_t dx) {
  // MM_LOENGLISH lengths are in hundredths of an inch. At 96 dpi, 100 units become 96 pixels.
  return dc.state.mapMode == MM_LOENGLISH ? dx * dc.dpiX / 100 : dx;
}
std::int64_t ToDeviceDy(const Dc& dc, std::int64_t dy) {
  // y is negated because MM_LOENGLISH counts up the page. At 96 dpi, 100 units become -96 pixels.
  return dc.state.mapMode == MM_LOENGLISH ? -(dy * dc.dpiY / 100) : dy;
}
std::int64_t ToLogicalDx(const Dc& dc, std::int64_t dx) {
  // The inverse divides, truncating toward zero. At 96 dpi, 96 pixels become 96 * 100 / 96 = 100
  // units.
  return dc.state.mapMode == MM_LOENGLISH ? dx * 100 / dc.dpiX : dx;
}
std::int64_t ToLogicalDy(const Dc& dc, std::int64_t dy) {
  return dc.state.mapMode == MM_LOENGLISH ? -(dy * 100 / dc.dpiY) : dy;
}

Span Clip(const Surface& s, std::int64_t left, std::int64_t top, std::int64_t right,
          std::int64_t bottom) {
  // Each edge is clamped to the surface on its own, so a rectangle wholly outside clips to an
  // empty Span rather than an inverted one.
  return {int(std::clamp<std::int64_t>(left, 0, s.width())),
          int(std::clamp<std::int64_t>(top, 0, s.height())),
          int(std::clamp<std::int64_t>(right, 0, s.width())),
          int(std::clamp<std::int64_t>(bottom, 0, s.height()))};
}

}  // namespace platform::gdi

using namespace platform::gdi;

// ---- Contexts ----------------------------------------------------------

namespace platform {

HDC CreateSurfaceDC(Surface* surface, HWND owner) { return NewDc(Dc::Type::Surface, surface, owner); }

void DeleteSurfaceDC(HDC dc) {
  Dc* d = FindDc(dc);
  if (d && d->type == Dc::Type::Surface) FreeDc(*d);
}

Surface* SurfaceOfDC(HDC dc) {
  Dc* d = FindDc(dc);
  return d ? d->surface : nullptr;
}

Surface* SurfaceOfBitmap(HBITMAP bitmap) {
  auto* b = Find<Bitmap>(bitmap, Kind::Bitmap);
  return b ? &b->surface : nullptr;
}

HFONT DialogFaceFont(int points) {
  static std::map<int, HGDIOBJ> fonts;
  // Each point size from 1 to 72 gets one font, made on first use and kept in the map. Fonts are
  // marked stock, so deleting one leaves it for the next caller.
  points = std::clamp(points, 1, 72);
  HGDIOBJ& font = fonts[points];
  if (!font) {
    // An 8-point face had 13-pixel cells with 3 of them leading.
    auto made = std::make_unique<Font>(Font::Face::Condensed, std::max(1, (13 * points + 4) / 8 - 3), false);
    made->stock = true;
    font = NewObject(std::move(made));
  }
  return static_cast<HFONT>(font);
}

void SetDCResolution(HDC dc, int dotsPerInchX, int dotsPerInchY, bool printer) {
  Dc* d = FindDc(dc);
  // Resolutions beyond any printer's would only overflow the mapping.
  constexpr int kMaxDotsPerInch = 100000;
  // Any bad value leaves the context's resolution and printer flag unchanged.
  if (!d || dotsPerInchX <= 0 || dotsPerInchY <= 0 || dotsPerInchX > kMaxDotsPerInch ||
      dotsPerInchY > kMaxDotsPerInch)
    return;
  d->dpiX = dotsPerInchX;
  d->dpiY = dotsPerInchY;
  d->printer = printer;
}

void SetDisplaySize(int width, int height) {
  if (width > 0 && height > 0) {
    g_displayWidth = width;
    g_displayHeight = height;
  }
}
int DisplayWidth() { return g_displayWidth; }
int DisplayHeight() { return g_displayHeight; }

}  // namespace platform

HDC CreateCompatibleDC(HDC) { return NewDc(Dc::Type::Memory, nullptr, nullptr); }

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  if (!driver || IS_INTRESOURCE(driver) || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  return NewDc(Dc::Type::Display, nullptr, nullptr);
}

BOOL DeleteDC(HDC dc) {
  Dc* d = FindDc(dc);
  if (!d || d->type == Dc::Type::Surface) return FALSE;
  FreeDc(*d);
  return TRUE;
}

HWND WindowFromDC(HDC dc) {
  Dc* d = FindDc(dc);
  return d ? d->owner : nullptr;
}

int SaveDC(HDC dc) {
  Dc* d = FindDc(dc);
  if (!d) return 0;
  // The returned depth is the level that RestoreDC takes back: the first save is level 1.
  d->saved.push_back(d->state);
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  Dc* d = FindDc(dc);
  if (!d) return FALSE;
  const int depth = int(d->saved.size());
  // A negative level counts back from the newest save. With 3 saves, -1 means 3 and -3 means 1.
  if (level < 0) level = depth + 1 + level;
  if (level < 1 || level > depth) return FALSE;
  DcState target = d->saved[std::size_t(level) - 1];
  // The restored state is dropped from the stack along with every later save.
  d->saved.resize(std::size_t(level) - 1);
  // Objects go back through the selection rules; one deleted since the save
  // leaves the current one in place.
  const HGDIOBJ objects[] = {target.pen, target.brush, target.font, target.bitmap};
  // The current handles stay in place for now, so that each Select below displaces the right
  // object and keeps the counts.
  target.pen = d->state.pen;
  target.brush = d->state.brush;
  target.font = d->state.font;
  target.bitmap = d->state.bitmap;
  d->state = target;
  for (HGDIOBJ h : objects)
    if (h) Select(*d, h);
  Refresh(*d);
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  Dc* d = FindDc(dc);
  if (!d) return 0;
  // Only a printer context with a surface reports that surface's size; every other context reports
  // the display size.
  const bool page = d->printer && d->surface;
  const int width = page ? d->surface->width() : platform::DisplayWidth();
  const int height = page ? d->surface->height() : platform::DisplayHeight();
  switch (index) {
    case TECHNOLOGY: return d->printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return width;
    case VERTRES: return height;
    // Millimetres come from the inch: 640 pixels at 96 dpi give 640 * 254 / 960 = 169.
    case HORZSIZE: return int(std::int64_t(width) * 254 / (d->dpiX * 10));
    case VERTSIZE: return int(std::int64_t(height) * 254 / (d->dpiY * 10));
    case LOGPIXELSX: return d->dpiX;
    case LOGPIXELSY: return d->dpiY;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    // A true-colour device has no colour table; the largest count a 16-bit
    // answer holds says "plenty" to callers that compare it.
    case NUMCOLORS: return 0x7FFF;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    default: return 0;
  }
}

COLORREF GetNearestColor(HDC dc, COLORREF color) {
  // Every colour is available on a true-colour device, so only the alpha byte is dropped.
  return FindDc(dc) ? color & kRgb : CLR_INVALID;
}

int SetMapMode(HDC dc, int mode) {
  Dc* d = FindDc(dc);
  // Any other mode is refused with 0 and leaves the mapping as it is.
  if (!d || (mode != MM_TEXT && mode != MM_LOENGLISH)) return 0;
  const int old = d->state.mapMode;
  d->state.mapMode = mode;
  Refresh(*d);
  return old;
}

int GetMapMode(HDC dc) {
  Dc* d = FindDc(dc);
  return d ? d->state.mapMode : 0;
}

namespace {
DWORD SetOrigin(HDC dc, POINT DcState::*which, int x, int y) {
  Dc* d = FindDc(dc);
  if (!d) return 0;
  const DWORD old = PackPoint(d->state.*which);
  // Refresh follows because the origins decide the identity flag that the inline paths read.
  d->state.*which = {x, y};
  Refresh(*d);
  return old;
}
DWORD GetOrigin(HDC dc, POINT DcState::*which) {
  Dc* d = FindDc(dc);
  return d ? PackPoint(d->state.*which) : 0;
}
}  // namespace

DWORD SetWindowOrg(HDC dc, int x, int y) { return SetOrigin(dc, &DcState::windowOrg, x, y); }
DWORD SetViewportOrg(HDC dc, int x, int y) { return SetOrigin(dc, &DcState::viewportOrg, x, y); }
DWORD GetWindowOrg(HDC dc) { return GetOrigin(dc, &DcState::windowOrg); }
DWORD GetViewportOrg(HDC dc) { return GetOrigin(dc, &DcState::viewportOrg); }

// ---- Objects -----------------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF color) {
  return NewSolidBrush(color);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto* b = Find<Bitmap>(bitmap, Kind::Bitmap);
  if (!b) return nullptr;
  auto brush = std::make_unique<Brush>(Brush::Style::Pattern, 0);
  try {
    // The pattern is a copy, so later drawing into the bitmap does not change the brush.
    brush->pattern = std::make_unique<platform::Surface>(b->surface);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return NewObject(std::move(brush));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  HBITMAP handle = nullptr;
  return NewBitmap(width, height, &handle) ? handle : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  const UINT depth = planes * bitsPerPixel;
  // Depth checks apply only when bits are given; without bits any depth gives a blank bitmap of
  // the size asked for.
  if (bits && depth != 1 && depth != 24 && depth != 32) return nullptr;
  HBITMAP handle = nullptr;
  Bitmap* b = NewBitmap(width, height, &handle);
  if (!b || !bits) return handle;
  const auto* in = static_cast<const BYTE*>(bits);
  // Rows are padded to 2 bytes. A width of 10 at 1 bit gives 2 bytes; a width of 3 at 24 bits
  // gives 10.
  const std::size_t stride = (std::size_t(width) * depth + 15) / 16 * 2;
  for (int y = 0; y < height; ++y, in += stride) {
    std::uint32_t* row = b->surface.Row(y);
    for (int x = 0; x < width; ++x) {
      if (depth == 1) {
        // A set bit gives opaque white and a clear bit gives opaque black.
        row[x] = (in[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFFFFu : kOpaque;
      } else {
        const BYTE* p = in + std::size_t(x) * (depth / 8);
        row[x] = kOpaque | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
      }
    }
  }
  return handle;
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= kStockCount) return nullptr;
  return Stocks().objects[index];
}

int GetObject(HGDIOBJ object, int size, void* out) {
  if (!out) return 0;
  if (auto* brush = Find<Brush>(object, Kind::Brush)) {
    if (size < int(sizeof(LOGBRUSH))) return 0;
    LOGBRUSH lb{};
    // Brushes report only their style and 24-bit colour; pattern brushes report colour 0.
    lb.lbStyle = brush->style == Brush::Style::Null ? BS_NULL : brush->style == Brush::Style::Pattern ? BS_PATTERN : BS_SOLID;
    lb.lbColor = brush->color;
    std::memcpy(out, &lb, sizeof lb);
    return int(sizeof lb);
  }
  auto* b = Find<Bitmap>(object, Kind::Bitmap);
  if (!b || size < int(sizeof(BITMAP))) return 0;
  BITMAP bm{};
  bm.bmWidth = b->surface.width();
  bm.bmHeight = b->surface.height();
  // Every bitmap reports 24 bits per pixel with 2-byte row padding, whatever depth it was made
  // from.
  bm.bmWidthBytes = (bm.bmWidth * 24 + 15) / 16 * 2;
  bm.bmPlanes = 1;
  bm.bmBitsPixel = 24;
  std::memcpy(out, &bm, sizeof bm);
  return int(sizeof bm);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  const Dc* d = FindDc(dc);
  if (!d) return nullptr;
  if (type == OBJ_PEN) return d->state.pen;
  if (type == OBJ_BRUSH) return d->state.brush;
  // Only pens and brushes are reported; any other type gives nullptr.
  return nullptr;
}

// ---- Attributes --------------------------------------------------------

namespace {
template <class T>
T Exchange(HDC dc, T DcState::*field, T value, T fail) {
  Dc* d = FindDc(dc);
  if (!d) return fail;
  T old = d->state.*field;
  d->state.*field = value;
  return old;
}
template <class T>
T Read(HDC dc, T DcState::*field, T fail) {
  Dc* d = FindDc(dc);
  return d ? d->state.*field : fail;
}
}  // namespace

int SetROP2(HDC dc, int mode) {
  Dc* d = FindDc(dc);
  if (!d || mode < R2_BLACK || mode > R2_WHITE) return 0;
  const int old = d->state.rop2;
  d->state.rop2 = mode;
  // Only the fast-path flags depend on the raster mode, so Refresh's object and surface lookups
  // are not needed here.
  d->UpdateFastPaths();
  return old;
}
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }
COLORREF SetTextColor(HDC dc, COLORREF c) {
  return Exchange(dc, &DcState::textColor, c & kRgb, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF c) {
  return Exchange(dc, &DcState::bkColor, c & kRgb, CLR_INVALID);
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }
int SetBkMode(HDC dc, int mode) {
  // Any other mode is refused with 0, which is also what a stale context returns.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }
UINT SetTextAlign(HDC dc, UINT flags) { return Exchange(dc, &DcState::textAlign, flags, 0u); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign, 0u); }

DWORD GetCurrentPosition(HDC dc) {
  Dc* d = FindDc(dc);
  return d ? PackPoint(d->state.position) : 0;
}

// Callbacks are called directly, so the procedure itself serves as its instance.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}

// Live counts handles in use: slots handed out minus slots freed, including the stock objects.
std::size_t platform::census::DeviceContexts() { return platform::gdi::g_dcs.Live(); }
std::size_t platform::census::GdiObjects() { return platform::gdi::g_objects.Live(); }
