// The pictures that device contexts draw into.
//
// A Surface is a plain grid of 32-bit pixels: the persistent client backing
// image of a window, a memory bitmap, a printer band.  Device contexts
// (winapi/gdi.h) draw into a surface; a window only shows its surface, so
// what is drawn outside WM_PAINT stays, XOR drawing inverts what is really
// there, and GetPixel reads back what is on the screen.
//
// Implements: the surface itself (size, pixels, resizing, change listeners,
//   PNG files) and the bridge from a surface to a device context.
// Leaves out: palettes, colour depths other than 24 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "winapi/types.h"

namespace platform {

class Surface {
 public:
  // A surface filled with one colour.
  Surface(int width, int height, COLORREF fill = 0);
  // The same in the storage another surface gave up (Release), which
  // spares a new allocation where the storage holds enough.
  Surface(int width, int height, COLORREF fill, std::vector<std::uint32_t>&& storage);

  int width() const { return width_; }
  int height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Pixels as COLORREF (0x00BBGGRR); the point must lie inside.
  COLORREF Get(int x, int y) const { return ToColorRef(pixels_[std::size_t(y) * width_ + x]); }
  void Set(int x, int y, COLORREF c) { pixels_[std::size_t(y) * width_ + x] = FromColorRef(c); }

  // Raw rows in the layout a screen shows directly: 0xFFRRGGBB per pixel.
  std::uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * width_; }
  const std::uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * width_; }

  // New size; the top-left part that both sizes share keeps its pixels, the
  // rest takes the fill colour.
  void Resize(int width, int height, COLORREF fill = 0);

  // Gives up the pixels' storage, leaving a 0 x 0 surface.
  std::vector<std::uint32_t> Release() {
    width_ = height_ = 0;
    return std::move(pixels_);
  }

  // Whoever shows the surface (a window) listens for the rectangles drawn
  // into it, right and bottom exclusive, so that drawing shows at once.
  using ChangeListener = std::function<void(int left, int top, int right, int bottom)>;
  void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }
  void NotifyChanged(int left, int top, int right, int bottom) const {
    if (listener_) listener_(left, top, right, bottom);
  }
  // Whether anyone listens: a memory bitmap's surface has no one to tell.
  bool Watched() const { return bool(listener_); }

  // Writes the surface as a 24-bit PNG file; false when it cannot.
  bool SavePng(const std::string& path) const;
  // A PNG file's picture; an empty (0 x 0) surface when it cannot be read.
  static Surface LoadPng(const std::string& path);

  static constexpr std::uint32_t FromColorRef(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
  }
  static constexpr COLORREF ToColorRef(std::uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  ChangeListener listener_;
};

// A device context that draws into a surface with its origin at the
// surface's top-left pixel: the layer makes window contexts (GetDC,
// BeginPaint) this way.  The context does not own the surface; owner is the
// window the context belongs to (0 for none) and is what WindowFromDC gives.
HDC CreateSurfaceDC(Surface* surface, HWND owner = nullptr);
// Frees a context made by CreateSurfaceDC; the surface stays.
void DeleteSurfaceDC(HDC dc);
// The surface a context draws into (a memory context: its selected bitmap's).
Surface* SurfaceOfDC(HDC dc);

}  // namespace platform
