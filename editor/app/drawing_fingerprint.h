// A fingerprint of a drawing's content, by which the frame tells whether a
// command or a tick changed the drawing (and so sets its Modified).
#pragma once

#include <cstdint>

#include "scene/drawing.h"

namespace editor::app {

// A 64-bit hash of the walls block and of every record of every kind,
// bitmap pixels aside (no operation changes them in place).
std::uint64_t DrawingFingerprint(const TDrawing& drawing);

// Sets the drawing's Modified when its content differs, at the end of the
// scope, from what it was when the change began.
class DrawingChange {
 public:
  explicit DrawingChange(TDrawing* drawing) : drawing_(drawing), before_(DrawingFingerprint(*drawing)) {}
  ~DrawingChange() {
    if (DrawingFingerprint(*drawing_) != before_) drawing_->Modified = 1;
  }
  DrawingChange(const DrawingChange&) = delete;
  DrawingChange& operator=(const DrawingChange&) = delete;

 private:
  TDrawing* drawing_;
  std::uint64_t before_;
};

}  // namespace editor::app
