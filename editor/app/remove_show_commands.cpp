// Objects > Remove and Objects > Show, each family one table of its command
// ids, and Objects > Change Selected Only.
#include "editor/app/editor_frame.h"
#include "editor/ids/command_ids.h"
#include "editor/ops/number_helpers.h"
#include "editor/views/perspective_view.h"
#include "scene/kinds.h"

namespace {

// Removes the objects of one kind: all of them in Edit mode, the selected
// ones in Correct mode.  A delete moves the kind's last object into the
// slot, so the same slot is looked at again.
template <typename Kind>
void RemoveKind(TDrawing& d, std::int16_t mode) {
  for (std::int32_t i = 1; Kind::Count(d) > 0 && i <= Kind::Count(d);) {
    if (Kind::List(d)[i]->Selected == 1 || mode == kEditMode)
      Kind::Delete(d, i, mode == 1);
    else
      ++i;
  }
}

struct RemoveRow {
  UINT id;
  void (*remove)(TDrawing&, std::int16_t);
};
constexpr RemoveRow kRemoveRows[] = {
    {CM_REMOVETAGS, RemoveKind<scene::TTagKind>},
    {CM_REMOVERECTANGLES, RemoveKind<scene::TRectKind>},
    {CM_REMOVEBARS, RemoveKind<scene::TBarKind>},
    {CM_REMOVEPOINTS, RemoveKind<scene::TPointKind>},
    {CM_REMOVEBOLS, RemoveKind<scene::TBolKind>},
    {CM_REMOVEBITMAPS, RemoveKind<scene::TBitmapKind>},
    {CM_REMOVEBOXES, RemoveKind<scene::TBoxKind>},
    {CM_REMOVESOLIDBOXES, RemoveKind<scene::TSolidBoxKind>},
    {CM_REMOVELINES, RemoveKind<scene::TLinesKind>},
    {CM_REMOVELIGHTS, RemoveKind<scene::TLightKind>},
    {CM_REMOVETRIANGLES, RemoveKind<scene::TTriangleKind>},
    {CM_REMOVETAGS2, RemoveKind<scene::TTagKind>},
};

struct ShowRow {
  UINT id;
  std::int16_t TPerspectiveView::*flag;
  bool item;  // the command has a menu item to check
};
constexpr ShowRow kShowRows[] = {
    {CM_SHOWTAGS, &TPerspectiveView::ShowTags, true},
    {CM_SHOWRECTANGLES, &TPerspectiveView::ShowRects, true},
    {CM_SHOWBARS, &TPerspectiveView::ShowBars, true},
    {CM_SHOWPOINTS, &TPerspectiveView::ShowPoints, true},
    {CM_SHOWBOLS, &TPerspectiveView::ShowBols, true},
    {CM_SHOWBITMAPS, &TPerspectiveView::ShowBitmaps, true},
    {CM_SHOWBOXES, &TPerspectiveView::ShowBoxes, true},
    {CM_SHOWSOLIDBOXES, &TPerspectiveView::ShowSolidBoxes, true},
    {CM_SHOWLINES, &TPerspectiveView::ShowLines, true},
    {CM_SHOWLIGHTS, &TPerspectiveView::ShowLights, true},
    {CM_SHOWTRIANGLES, &TPerspectiveView::ShowTriangles, true},
    {CM_SHOWSELECTED, &TPerspectiveView::ShowSelected, true},
    {CM_SHOWDISCS, &TPerspectiveView::ShowDiscs, false},
};

template <typename Row, std::size_t N>
const Row* RowOf(const Row (&rows)[N], UINT id) {
  for (const Row& row : rows)
    if (row.id == id) return &row;
  return nullptr;
}

UINT CommandOf(const TMessage& msg) { return LOWORD(msg.WParam); }

}  // namespace

void TEditorFrame::CMRemoveFamily(TMessage& msg) {
  const RemoveRow* row = RowOf(kRemoveRows, CommandOf(msg));
  if (!row) return;
  row->remove(*Drawing, EditMode);
  RedrawPerspective();
}

void TEditorFrame::CMShowFamily(TMessage& msg) {
  const ShowRow* row = RowOf(kShowRows, CommandOf(msg));
  // The flags are the view's: once it is closed there is nothing to show.
  if (!row || !PerspectiveView) return;
  const std::int16_t shown = ToggleFlag(PerspectiveView->*(row->flag));
  RedrawPerspective();
  if (row->item) CheckMenuItem(GetMenu(HWindow), row->id, MF_BYCOMMAND | (shown == 1 ? MF_CHECKED : MF_UNCHECKED));
}

void TEditorFrame::CMChangeSelectedOnly(TMessage&) {
  ChangeSelectedOnly = ChangeSelectedOnly == 1 ? 0 : 1;
  CheckMenuItem(GetMenu(HWindow), CM_CHANGESELECTEDONLY,
                MF_BYCOMMAND | (ChangeSelectedOnly == 1 ? MF_CHECKED : MF_UNCHECKED));
}
