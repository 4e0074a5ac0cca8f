// The rooms the tracer's benchmarks trace.
#pragma once

#include <memory>

#include "scene/drawing.h"

namespace trace::bench {

// The rooms are drawings as the editor hands them to trace: neither
// prepared nor shifted.

// About n objects (bols, bars, triangles, discs and solid boxes, a fifth of
// them mirrors) scattered through a room of five walls, the back and side
// walls mirrors, under two lamps: every ray bounces for its 251 steps.
std::unique_ptr<TDrawing> MixedRoom(int n);

// n bols in front of a mirror back wall, the other walls off, under two
// lamps; a fifth of the bols are mirrors.
std::unique_ptr<TDrawing> BolsRoom(int n);

// The drawing prepared and shifted as trace does after loading it.
std::unique_ptr<TDrawing> Prepared(std::unique_ptr<TDrawing> d);

}  // namespace trace::bench
