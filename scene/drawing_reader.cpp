// Reading a .3d file: the head, the checks against the bytes left, the
// walls, and the messages of a read that failed.
#include "scene/drawing_reader.h"

#include <cstring>

#include "bwcc/bwcc.h"
#include "winapi/message_box.h"

namespace scene {

// Ok and AddFailed show nothing; an Add that failed has already shown its own warning.
void ReportRead(TReadOutcome outcome, HWND owner) {
  switch (outcome) {
    case TReadOutcome::Missing:
      BWCCMessageBox(owner, "\n\nCould not open file", "Error", 0);
      break;
    case TReadOutcome::NotADrawing:
      BWCCMessageBox(nullptr, "\n\nFile is not a 3-D daxel file", "Error", MB_ICONEXCLAMATION);
      break;
    case TReadOutcome::Damaged:
      BWCCMessageBox(owner, "\n\nFile is damaged or incomplete", "Error", MB_ICONEXCLAMATION);
      break;
    case TReadOutcome::NoMemory:
      BWCCMessageBox(owner, "\n\nNot enough memory to read the whole file", "Error", MB_ICONEXCLAMATION);
      break;
    case TReadOutcome::Ok:
    case TReadOutcome::AddFailed:
      break;
  }
}

// All 14 magic bytes must match up to its zero byte, else NotADrawing; any read failure before the
// counts are in gives Damaged.
TReadOutcome TDrawingReader::ReadHead() {
  char magic[kMagicSize];
  for (char& c : magic) c = char(is_.readByte());
  if (std::strncmp(magic, kDrawingMagic, kMagicSize) != 0) return TReadOutcome::NotADrawing;
  ForEachKind(TFileCountOrder{}, [this](auto kind) { is_ >> counts_[decltype(kind)::kIndex]; });
  return is_ ? TReadOutcome::Ok : TReadOutcome::Damaged;
}

// The bytes left, less the walls block at the end, floored at 0: 150 bytes left give 0.
std::uint64_t TDrawingReader::RecordSpace() const {
  const std::uint64_t left = is_.remaining();
  return left > kWallsSize ? left - kWallsSize : 0;
}

// A negative count never fits; for example 10 bols need 10 × 64 = 640 bytes of record space.
bool TDrawingReader::CountFits(std::int32_t count, std::uint64_t smallest) const {
  return count >= 0 && std::uint64_t(count) * smallest <= RecordSpace();
}

// Sums every kind's smallest size, so a bitmap counts only its 230 header and name bytes here; its
// pixels are checked per record by BitmapFits.
bool TDrawingReader::AllCountsFit() const {
  std::uint64_t need = 0;
  const bool counted = ForEachKindWhile(TAllKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    const std::int32_t count = Count<Kind>();
    if (count < 0) return false;
    need += std::uint64_t(count) * SmallestRecord<typename Kind::Record>();
    return true;
  });
  return counted && need <= RecordSpace();
}

// A 10 × 20 bitmap needs 10·20·4 + 100 = 900 bytes left, and pixelless_ must also take the header.
bool TDrawingReader::BitmapFits(const TBitmapObject& header) {
  if (header.Width < 0 || header.Height < 0) return false;
  const std::uint64_t bytes =
      std::uint64_t(header.Width) * std::uint64_t(header.Height) * 4 + kBitmapNameBlockSize;
  return bytes <= RecordSpace() && pixelless_.Take(header);
}

// Reads into a local copy so that a damaged walls block leaves the drawing's walls unchanged.
TReadOutcome TDrawingReader::ReadWalls(TWalls& walls) {
  TWalls read;
  ReadBlock(is_, read);
  if (!is_) return TReadOutcome::Damaged;
  walls = read;
  return TReadOutcome::Ok;
}

}  // namespace scene
