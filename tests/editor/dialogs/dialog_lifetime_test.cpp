// Every dialog of the editor, opened through its row or its caller a
// hundred times and closed, leaves nothing behind: the window records, the
// toolkit's widgets, timers, device contexts, GDI objects and the heap are
// back where they were.
#include <fstream>

#include "dialog_test_support.h"
#include "editor/dialogs/bol_type_dialog.h"
#include "editor/dialogs/resize_dialog.h"
#include "testing/holdings.h"

namespace editor::testing {
namespace {

using platform::testing::GivesEverythingBack;

class DialogLifetime : public DialogsTest {
 protected:
  // The dialog that open shows, worked by script; the names of the dialogs
  // that came up, in order.
  static std::string OpenAndClose(const std::function<void()>& open, const platform::testing::DialogScript& script) {
    ModalResponder::Get().DriveNextDialog(script);
    open();
    ProcessMessages();
    std::string names;
    for (const auto& shown : ModalResponder::Get().TakeDialogs()) names += shown.request.templateName + " ";
    // A script that found no dialog must not drive the next round's.
    ModalResponder::Get().Reset();
    return names;
  }
  std::function<void()> Row(UINT command) {
    return [this, command] { SendMessage(frame()->HWindow, WM_COMMAND, command, 0); };
  }
};

TEST_F(DialogLifetime, EachDialogOpenedAHundredTimesGivesEverythingBack) {
  FillSample();
  frame()->Options.DrawType = DRAW_BAR;
  std::ofstream("a.3dl") << "";
  std::ofstream("scene.pov") << "sphere { <0, 0, 0>, 1 }\n";
  double percentage = 10.0;
  std::int16_t bol = 0;
  const auto esc = [](HWND d) { EndWithKey(d, VK_ESCAPE); };
  const struct {
    std::function<void()> open;
    const char* shows;
    platform::testing::DialogScript script;
  } dialogs[] = {
      {Row(CM_EDITVALUES), "values_dlg ", esc},
      {Row(CM_SETATTRIBUTES), "Material ", esc},
      {Row(CM_SETATTRIBUTES), "Material BitmapShower ",
       [&](HWND m) {
         // The browser, from the material dialog's button.
         ModalResponder::Get().DriveNextDialog(esc);
         SendMessage(m, WM_COMMAND, MAKEWPARAM(115, BN_CLICKED), LPARAM(GetDlgItem(m, 115)));
         EndWithKey(m, VK_ESCAPE);
       }},
      {Row(CM_WALLS), "Walls ", esc},
      {Row(CM_TURNANGLE), "TurnDialog ", esc},
      {Row(CM_AXIS), "SD_Axis ", esc},
      {Row(CM_MIRROR), "SD_MirrorDlg ", esc},
      {Row(CM_MEMORYINFO), "SD_Memory ", esc},
      {Row(CM_INTERSECTION), "intersect ", esc},
      {Row(CM_DRAWINGSTATISTICS), "INFODIALOG ", esc},
      {Row(CM_DIRECTORIES), "dlg_dir ", esc},
      {Row(CM_LIBRARY), "Library ", esc},
      {Row(CM_FORMULA), "form ", esc},
      {Row(CM_ABOUT), "DIALOG_3 ", esc},
      {[&] {
         ModalResponder::Get().AnswerFileDialog(true, "scene.pov");
         Row(CM_OPENPOV)();
       },
       "DIALOG_1 ", esc},
      {[&] { app->ExecDialog(new TResizeDialog(frame()->ControlPanel, "DIALOG_2", &percentage)); }, "DIALOG_2 ", esc},
      {[&] { app->ExecDialog(new TBolTypeDialog(frame()->ControlPanel, "BolTypeDialog", &bol)); },
       "BolTypeDialog ", esc},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.shows);
    int missed = 0;
    EXPECT_TRUE(GivesEverythingBack([&] { missed += OpenAndClose(d.open, d.script) != d.shows; }));
    EXPECT_EQ(missed, 0) << "rounds in which the dialog did not come up as it should";
  }
}

}  // namespace
}  // namespace editor::testing
