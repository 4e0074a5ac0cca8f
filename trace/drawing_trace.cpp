// A drawing traced as the trace program traces it.
#include "trace/drawing_trace.h"

#include "renderlib/ray_math.h"
#include "renderlib/scene_preparation.h"
#include "renderlib/standard_random.h"
#include "winapi/surface.h"

namespace trace {

void GetReadyToTrace(TDrawing& drawing) {
  renderlib::PrepareScene(drawing);
  renderlib::ShiftScene(drawing, renderlib::kSceneShift);
}

std::unique_ptr<TDrawing> LoadToTrace(const std::string& path) {
  std::unique_ptr<TDrawing> drawing(NewDrawing());
  // Any result of Load other than 1 counts as a failed read; returning null frees the partly
  // loaded drawing.
  if (drawing->Load(path.c_str()) != 1) return nullptr;
  GetReadyToTrace(*drawing);
  return drawing;
}

void RestartTrace() {
  // The random draws restart before the tables are made from them, so every restart gives the same
  // tables.
  renderlib::RestartStandardRandom();
  renderlib::InitTables();
}

void TraceFromStart(TTracer& tracer, TDrawing& drawing, platform::Surface& picture, bool indexed) {
  // Restarting first keeps each picture independent of traces made earlier in the same process.
  RestartTrace();
  tracer.SetDrawing(&drawing, indexed);
  TracePicture(tracer, picture);
}

bool TraceDrawingFile(const std::string& path, platform::Surface& picture) {
  const std::unique_ptr<TDrawing> drawing = LoadToTrace(path);
  if (!drawing) return false;
  // The tracer is declared after the drawing, so it is destroyed first and never outlives the
  // pointer SetDrawing gives it.
  TTracer tracer;
  TraceFromStart(tracer, *drawing, picture);
  return true;
}

}  // namespace trace
