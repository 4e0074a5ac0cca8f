// Private to the Qt backend: what the layer's own dialogs (the common
// dialogs, the printer selection, the abort dialog) share: running modally
// in the layer's loop, and the user's side that platform::testing works.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>
#include <string>

#include "qt/text_qt.h"
#include "winapi/commdlg.h"

namespace platform::qt {

// A dialog of the layer's own while it is on screen.  Its buttons carry
// their command id in the property "daxelId", so that Press finds them.
class LayerDialog {
 public:
  explicit LayerDialog(QDialog& dialog);
  virtual ~LayerDialog();
  LayerDialog(const LayerDialog&) = delete;
  LayerDialog& operator=(const LayerDialog&) = delete;

  QDialog& Dialog() const { return dialog_; }
  virtual void Describe(testing::ShownLayerDialog& out) const = 0;
  virtual bool Type(const QString&) { return false; }
  virtual bool Select(const QString&) { return false; }
  virtual bool OpenFolderEntry(const QString&) { return false; }
  virtual bool SetColor(COLORREF) { return false; }
  // Clicks the button with this id (Cancel without one closes the dialog).
  virtual bool Press(int id);

 private:
  QDialog& dialog_;
};

// Makes the dialog belong to the owner's window on the desktop, disables
// that window, shows the dialog application-modal and runs the layer's
// nested loop (timers keep firing) until it closes.  Gives QDialog's result.
int RunModal(QDialog& dialog, HWND owner);

// Makes the dialog stay above the owner's top-level window on the desktop.
void BelongToOwner(QDialog& dialog, HWND owner);

// The OK and Cancel buttons every layer dialog ends with.
QDialogButtonBox* OkCancelButtons(QDialog& dialog);

}  // namespace platform::qt
