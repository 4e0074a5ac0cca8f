// A drawing traced as the trace program traces it, without its window: for
// the build-time tools and the tests and benchmarks that want trace's
// picture of a drawing.  The drawing is got ready as the window does after
// loading it, and traced from the random draws and tables of a program just
// started.
#pragma once

#include <memory>
#include <string>

#include "scene/drawing.h"
#include "trace/tracer.h"

namespace platform {
class Surface;
}

namespace trace {

// Fills the derived fields of a drawing and moves it in front of the
// camera, as the window does with every drawing it loads.
void GetReadyToTrace(TDrawing& drawing);

// A drawing file read whole, with trace's list sizes, and got ready; null
// when it does not read whole.
std::unique_ptr<TDrawing> LoadToTrace(const std::string& path);

// Starts the random draws again and makes the tables from them, as a trace
// program just started has them.
void RestartTrace();

// Traces a drawing got ready into every pixel of picture (centred, focal
// length 150) from a restart, by tracer on the hierarchy or, unindexed, by
// the plain search.  The tracer is the caller's, for its counts afterwards.
void TraceFromStart(TTracer& tracer, TDrawing& drawing, platform::Surface& picture, bool indexed = true);

// The picture trace makes of a drawing file, as TraceFromStart makes it;
// false when the file does not read whole.
bool TraceDrawingFile(const std::string& path, platform::Surface& picture);

}  // namespace trace
