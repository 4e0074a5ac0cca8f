/*
 * Estimates the memory a drawing takes and shows it beside the free memory and the mode Windows
 * runs in. The estimate multiplies each placed kind's count by a fixed record size and adds four
 * bytes per picture point of every picture and texture bitmap. The constructor binds the four
 * controls to the template's ids. SetupWindow fills all three texts once, and Compact afterwards
 * refreshes only the free memory. Nothing in the drawing is changed.
 */
#include "editor/dialogs/memory_dialog.h"

#include <algorithm>
#include <string>

#include "editor/ids/dialog_ids.h"
#include "scene/kinds.h"
#include "winapi/controls.h"
#include "winapi/memory.h"

namespace {

// Integer division truncates, so 1535 bytes shows as "1 Kb" and anything below 1024 as "0 Kb".
std::string Kilobytes(std::int64_t bytes) { return std::to_string(bytes / 1024) + " Kb"; }

// The lists are indexed from 1 to count inclusive, so slot 0 is never read.
std::int64_t PointsOf(TBitmapObject** list, std::int32_t count) {
  std::int64_t sum = 0;
  // A record that says -5 points adds 0 rather than lowering the sum.
  for (std::int32_t i = 1; i <= count; ++i) sum += std::max<std::int32_t>(list[i]->BitmapPoints, 0);
  return sum;
}

// What a placed record of each type counts for: its fields packed, derived
// ones included, a pixel store's pointer as four bytes.  Texture bitmaps
// count for their pixels alone.
constexpr std::int64_t RecordBytes(const TRectObject*) { return 126; }
constexpr std::int64_t RecordBytes(const TBarObject*) { return 198; }
constexpr std::int64_t RecordBytes(const TBolObject*) { return 64; }
constexpr std::int64_t RecordBytes(const TBoxObject*) { return 366; }
constexpr std::int64_t RecordBytes(const TLineObject*) { return 102; }
constexpr std::int64_t RecordBytes(const TPointObject*) { return 54; }
constexpr std::int64_t RecordBytes(const TBitmapObject*) { return 286; }
constexpr std::int64_t RecordBytes(const TTriangleObject*) { return 222; }
constexpr std::int64_t RecordBytes(const TTagObject*) { return 126; }
constexpr std::int64_t RecordBytes(const TDiscObject*) { return 278; }

}  // namespace

std::int64_t PicturePoints(const TDrawing& d) { return PointsOf(d.BitmapList, d.BitmapCount); }

std::int64_t DrawingMemoryUsed(const TDrawing& d) {
  std::int64_t records = 0;
  // The lambda runs once for each kind in TPlacedKinds.
  scene::ForEachKind(scene::TPlacedKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    // The null pointer of the kind's record type only selects the RecordBytes overload and is
    // never dereferenced. The count is widened to 64 bits before the multiplication, so 10 boxes
    // add 10 * 366 = 3660 bytes without overflow.
    records += std::int64_t(Kind::Count(d)) * RecordBytes(static_cast<const typename Kind::Record*>(nullptr));
  });
  // Texture bitmaps add only their pixels: a picture of 10000 points and a texture of 2500 add 4 *
  // 12500 = 50000 bytes.
  return records + 4 * (PicturePoints(d) + PointsOf(d.TextureBitmapList, d.TextureBitmapCount));
}

TMemoryDialog::TMemoryDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing)
    : TDialog(parent, name), Drawing(drawing) {
  FreeText = new TStatic(this, IDC_MEMORY_FREE, 15);
  UsedText = new TStatic(this, IDC_MEMORY_USED, 20);
  ModeText = new TStatic(this, IDC_MEMORY_MODE, 15);
  CompactButton = new TButton(this, IDC_MEMORY_COMPACT);
}

TMemoryDialog::~TMemoryDialog() = default;

void TMemoryDialog::ShowFree(DWORD bytes) { FreeText->SetText(Kilobytes(bytes).c_str()); }

void TMemoryDialog::SetupWindow() {
  TDialog::SetupWindow();
  ShowFree(GetFreeSpace(0));
  const DWORD flags = GetWinFlags();
  // The flags are tested in this order, so the first one set decides the text.
  ModeText->SetText(flags & WF_ENHANCED   ? "Enhanced mode"
                    : flags & WF_STANDARD ? "Standard mode"
                    : flags & WF_PMODE    ? "real mode ?"
                                          : "Unknown mode");
  UsedText->SetText(Kilobytes(DrawingMemoryUsed(*Drawing)).c_str());
}

void TMemoryDialog::Compact(TMessage& msg) {
  // Other notifications from the button are ignored, so compaction runs only on a click.
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  // Asks Windows to compact the global heap; the free memory is then read again, so the text shows
  // the effect.
  GlobalCompact(1000000);
  ShowFree(GetFreeSpace(0));
}

DEFINE_RESPONSE_TABLE(TMemoryDialog, TDialog)
  EV_CHILD(IDC_MEMORY_COMPACT, Compact)
END_RESPONSE_TABLE;
