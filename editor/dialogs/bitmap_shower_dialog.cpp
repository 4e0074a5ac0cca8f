/*
 * Browses the drawing's texture bitmaps by a 1-based index. SetupWindow shows Current once the
 * controls exist, and the two buttons keep Current within 1 to TextureBitmapCount before calling
 * ShowCurrent, which fills the name text and hands the bitmap to the picture control.
 */
#include "editor/dialogs/bitmap_shower_dialog.h"

#include "editor/ids/dialog_ids.h"

TBitmapShowerDialog::TBitmapShowerDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing)
    : TDialog(parent, name), Drawing(drawing) {
  NameText = new TStatic(this, IDC_BITMAPSHOWER_NAME, 40);
  Picture = new TBitmapControl(this, IDC_BITMAPSHOWER_PICTURE);
}

TBitmapShowerDialog::~TBitmapShowerDialog() = default;

void TBitmapShowerDialog::SetupWindow() {
  TDialog::SetupWindow();
  ShowCurrent();
}

void TBitmapShowerDialog::ShowCurrent() {
  // When Current is out of range, which includes a drawing with no bitmaps, the controls are left
  // as they are.
  if (Current < 1 || Current > Drawing->TextureBitmapCount) return;
  const TBitmapObject* bitmap = Drawing->TextureBitmapList[Current];
  NameText->SetText(bitmap->Name);
  Picture->SetPicture(bitmap);
}

void TBitmapShowerDialog::Following(TMessage&) {
  if (Current >= Drawing->TextureBitmapCount) return;
  ++Current;
  ShowCurrent();
}

void TBitmapShowerDialog::Previous(TMessage&) {
  if (Current <= 1) return;
  --Current;
  ShowCurrent();
}

DEFINE_RESPONSE_TABLE(TBitmapShowerDialog, TDialog)
  EV_CHILD(IDC_BITMAPSHOWER_LAST, Following)
  EV_CHILD(IDC_BITMAPSHOWER_NEXT, Previous)
END_RESPONSE_TABLE;
