// Fuzz target for the options file's reader: any 0 to 200 bytes read into
// the editor's defaults leave a record the editor can use (every value that
// is range-tested in range), and what was read writes and reads back the
// same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/app/options_file.h"
#include "fuzz_support.h"

namespace {

TOptions Defaults() {
  TOptions o{};
  o.DrawType = 3;
  o.ReservedWord1 = 1;
  o.ReservedReal = 10.0;
  o.AutosaveInterval = 100000;
  o.PickTolerance = 10.0;
  o.PointCapacity = o.BarCapacity = o.LinesCapacity = o.RectCapacity = o.LightCapacity = o.TriangleCapacity = 3325;
  return o;
}

bool Usable(const TOptions& o) {
  const bool drawType = o.DrawType >= 0 && o.DrawType <= 16 && o.DrawType != 5;
  const auto isSwitch = [](std::int16_t s) { return s == 0 || s == 1; };
  return drawType && isSwitch(o.ZXTurning) && isSwitch(o.ZYTurning) && isSwitch(o.XYTurning) &&
         o.AutosaveCounter >= 0 && o.AutosaveInterval >= 1 && o.AutosaveCounter < o.AutosaveInterval &&
         o.PickTolerance > 0 && o.PickTolerance <= 32767 && o.PointCapacity >= 1 && o.BarCapacity >= 1 &&
         o.LinesCapacity >= 1 && o.RectCapacity >= 1 && o.LightCapacity >= 1 && o.TriangleCapacity >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 200) return 0;
  const std::string& dir = fuzz::ScratchDir("daxel-options-fuzz");
  const std::string input = dir + "/daxel.ini", again = dir + "/again.ini";
  fuzz::WriteFile(input, data, size);

  TOptions read = Defaults();
  {
    ifpstream is(input.c_str());
    editor::app::ReadOptions(is, read);
  }
  if (!Usable(read)) std::abort();
  {
    ofpstream os(again.c_str());
    editor::app::WriteOptions(os, read);
    if (!os.close()) std::abort();
  }
  const auto written = fuzz::ReadFile(again);
  if (written.size() != std::size_t(editor::app::kOptionsFileSize)) std::abort();
  TOptions back = Defaults();
  {
    ifpstream is(again.c_str());
    editor::app::ReadOptions(is, back);
  }
  // Compared as the file holds them: a NaN reserved real is kept bit for bit.
  {
    ofpstream os(again.c_str());
    editor::app::WriteOptions(os, back);
    if (!os.close()) std::abort();
  }
  if (fuzz::ReadFile(again) != written) std::abort();
  return 0;
}
