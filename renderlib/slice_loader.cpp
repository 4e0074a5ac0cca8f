// The .3d loader of render, glimpse and walker: a policy of the file reader
// (scene/drawing_reader.h) that makes the drawing only once all the counts
// fit in the file, sized to them, and hands back nothing when the load
// fails.
#include "renderlib/slice_loader.h"

#include <algorithm>
#include <iterator>

#include "bwcc/bwcc.h"
#include "owl/streams.h"
#include "scene/drawing_file.h"
#include "scene/drawing_reader.h"
#include "winapi/cursors.h"
#include "winapi/message_box.h"

namespace renderlib {

namespace {

using namespace scene;

// An empty drawing whose lists have one slot for each of the file's records
// (bars nine more); null when a list cannot be had.
std::unique_ptr<TDrawing> NewSizedDrawing(const TDrawingReader& reader) {
  std::int32_t capacities[kKindCount];
  std::copy(std::begin(reader.Counts()), std::end(reader.Counts()), capacities);
  capacities[TBarKind::kIndex] += 9;
  auto d = std::make_unique<TDrawing>(capacities);
  const bool complete = ForEachKindWhile(TAllKinds{}, [&](auto kind) { return decltype(kind)::List(*d) != nullptr; });
  if (!complete) return nullptr;
  return d;
}

}  // namespace

std::unique_ptr<TDrawing> LoadDrawing(const char* path, HWND owner) {
  if (!FileExists(path)) {
    ReportRead(TReadOutcome::Missing, owner);
    return nullptr;
  }
  platform::WaitCursor wait;
  ifpstream is(path);
  TDrawingReader reader(is);
  TReadOutcome o = reader.ReadHead();
  if (o == TReadOutcome::Ok && !reader.AllCountsFit()) o = TReadOutcome::Damaged;
  std::unique_ptr<TDrawing> d;
  if (o == TReadOutcome::Ok) {
    // The warning comes between the counts and the records; the drawing it
    // would describe does not exist yet.
    if (reader.Count<TLightKind>() == 0)
      BWCCMessageBox(owner, "No lamps defined, you may not see anything.", "Warning", MB_ICONEXCLAMATION);
    d = NewSizedDrawing(reader);
    if (!d) o = TReadOutcome::NoMemory;
  }
  if (o == TReadOutcome::Ok) {
    TFillPolicy fill(*d, false);
    o = reader.ReadRecords(fill);
  }
  if (o == TReadOutcome::Ok) o = reader.ReadWalls(d->Walls);
  is.close();

  if (o == TReadOutcome::Ok) return d;
  d.reset();
  ReportRead(o, owner);
  return nullptr;
}

std::int32_t BitmapPointsSum(const TDrawing& drawing) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 1; i <= drawing.BitmapCount; ++i) sum += std::uint32_t(drawing.BitmapList[i]->BitmapPoints);
  return std::int32_t(sum);
}

}  // namespace renderlib
