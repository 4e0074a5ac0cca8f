// A picture of every dialog of the editor, opened through its row or its
// caller on a drawing with textures, bars and walls: <template>.png in the
// test's folder of the build tree.
#include <fstream>

#include "dialog_test_support.h"
#include "editor/dialogs/bol_type_dialog.h"
#include "editor/dialogs/resize_dialog.h"

namespace editor::testing {
namespace {

class DialogPictures : public DialogsTest {
 protected:
  // The script's picture, then the dialog closed by Esc.
  static std::function<void(HWND)> Picture(const std::string& name, std::function<void(HWND)> before = {}) {
    return [=](HWND d) {
      if (before) before(d);
      ProcessMessages();
      EXPECT_FALSE(platform::testing::SaveScreenshot(d, name).empty()) << name;
      EndWithKey(d, VK_ESCAPE);
    };
  }
};

TEST_F(DialogPictures, EveryDialogShowsOnASampleDrawing) {
  FillSample();
  drawing().BarList[2]->Selected = 1;
  frame()->Options.DrawType = DRAW_BAR;
  const struct {
    UINT command;
    const char* name;
  } rows[] = {{CM_EDITVALUES, "values_dlg"}, {CM_WALLS, "walls"},           {CM_TURNANGLE, "turndialog"},
              {CM_AXIS, "sd_axis"},          {CM_MEMORYINFO, "sd_memory"},  {CM_INTERSECTION, "intersect"},
              {CM_DRAWINGSTATISTICS, "infodialog"}, {CM_MIRROR, "sd_mirrordlg"}, {CM_DIRECTORIES, "dlg_dir"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(Run(r.command, Picture(r.name)).empty());
  }
  // The values dialog on its bar's second line, with its value picked.
  Run(CM_EDITVALUES, Picture("values_dlg-picked", [](HWND d) {
        SendDlgItemMessage(d, IDC_VALUES_LINE_LIST, LB_SETCURSEL, 1, 0);
        Click(d, IDC_VALUES_LINE_LIST);
      }));
  // The material dialog, and the browser above it.
  Run(CM_SETATTRIBUTES, Picture("material", [](HWND d) {
        ModalResponder::Get().DriveNextDialog(Picture("bitmapshower", [](HWND b) { Click(b, IDC_BITMAPSHOWER_LAST); }));
        Click(d, IDC_MATERIAL_SEE_LIST);
      }));
  ModalResponder::Get().TakeDialogs();
  // The library over two files of the folder, and the import of one scene.
  std::ofstream("a.3dl") << "";
  std::ofstream("b.3dl") << "";
  std::ofstream("scene.pov") << "#include \"colors.inc\"\nsphere { <0, 0, 0>, 1 }\n";
  std::ofstream("colors.inc") << "#declare Red = color red 1\n";
  Run(CM_LIBRARY, Picture("library"));
  ModalResponder::Get().AnswerFileDialog(true, "scene.pov");
  Run(CM_OPENPOV, Picture("dialog_1", [](HWND d) { Click(d, IDC_IMPORT_START); }));
  ModalResponder::Get().TakeFileDialogs();
  // The controls panel's two.
  double percentage = 10.0;
  std::int16_t bol = 0;
  ModalResponder::Get().DriveNextDialog(Picture("dialog_2"));
  app->ExecDialog(new TResizeDialog(frame()->ControlPanel, "DIALOG_2", &percentage));
  ModalResponder::Get().DriveNextDialog(Picture("boltypedialog"));
  app->ExecDialog(new TBolTypeDialog(frame()->ControlPanel, "BolTypeDialog", &bol));
  EXPECT_EQ(ModalResponder::Get().TakeDialogs().size(), 2u);
}

}  // namespace
}  // namespace editor::testing
