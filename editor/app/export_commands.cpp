/*
 * Holds one record per scene export (command id, status text, dialog pattern, extension and
 * writer) and runs any of them through one shared routine. The frame's four members reach the four
 * free wrappers at the end, which differ only in the record they pass. kExportCommands lists the
 * same four records in the order Pov 0.5, Pov 1, Pov 2, QRT.
 */
#include "editor/app/export_commands.h"

#include <cstdio>
#include <vector>

#include "bwcc/bwcc.h"
#include "editor/export/pov05_export.h"
#include "editor/export/pov1_export.h"
#include "editor/export/pov2_export.h"
#include "editor/export/qrt_export.h"
#include "editor/ids/command_ids.h"
#include "owl/application.h"
#include "owl/file_dialog.h"
#include "owl/file_replacement.h"
#include "winapi/cursors.h"

namespace editor::app {

namespace {

// Room for any path the dialog gives back.
constexpr std::size_t kPathSize = 4096;

}  // namespace

// Each language's own extension: the dialog appends it exactly as written.
const TExportCommand kExportPov05 = {CM_EXPORTPOV05, "export pov-dat", "*.dat", ".dat", editor::exports::ExportPov05};
// The three Pov-Ray records share one status text, and the version 1 and version 2 records also
// share their pattern and extension, differing only in their writer.
const TExportCommand kExportPov1 = {CM_EXPORTPOV1, "export pov-dat", "*.pov", ".pov", editor::exports::ExportPov1};
const TExportCommand kExportPov2 = {CM_EXPORTPOV2, "export pov-dat", "*.pov", ".pov", editor::exports::ExportPov2};
const TExportCommand kExportQrt = {CM_EXPORTQRT, "export Qrt", "*.qrt", ".qrt", editor::exports::ExportQrt};
const TExportCommand* const kExportCommands[4] = {&kExportPov05, &kExportPov1, &kExportPov2, &kExportQrt};

void RunExportCommand(const TExportCommand& command, TWindowsObject* owner, const TDrawing& drawing,
                      const StatusText& status) {
  status(command.status);
  // The path buffer starts as the pattern, zero-filled and cut to fit. The dialog writes the
  // chosen path back into this same buffer, bounded by the size passed with it.
  std::vector<char> path(kPathSize, '\0');
  std::snprintf(path.data(), path.size(), "%s", command.filePattern);
  auto* dialog = new TFileDialog(owner, SD_FILESAVE, path.data(), path.size());
  dialog->Extension = command.extension;
  if (owner->GetApplication()->ExecDialog(dialog) == IDOK) {
    bool written;
    {
      // The hourglass lives only in this block, so it is gone before any error box appears.
      platform::WaitCursor wait;
      // The file is replaced only by a complete new one, so nothing is
      // deleted beforehand.
      written = command.exporter(path.data(), drawing);
    }
    if (!written)
      BWCCMessageBox(owner->HWindow, platform::WithLastFileFailure("\n\nCould not export file").c_str(), "Error",
                     MB_ICONEXCLAMATION);
  }
  status("Ready");
}

void CMExportPov05(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status) {
  RunExportCommand(kExportPov05, owner, drawing, status);
}
void CMExportPov1(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status) {
  RunExportCommand(kExportPov1, owner, drawing, status);
}
void CMExportPov2(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status) {
  RunExportCommand(kExportPov2, owner, drawing, status);
}
void CMExportQrt(TWindowsObject* owner, const TDrawing& drawing, const StatusText& status) {
  RunExportCommand(kExportQrt, owner, drawing, status);
}

}  // namespace editor::app
