// File > Run Renderer, Run Ray-tracer and Run PovRay: the drawing handed
// to the suite's renderer or ray tracer in a file of the editor's own, or
// to POV-Ray as a scene, named on the started program's command line.
#include <optional>
#include <string>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/export/pov2_export.h"
#include "owl/file_replacement.h"
#include "winapi/cursors.h"
#include "winapi/dos_paths.h"
#include "winapi/processes.h"
#include "winapi/show_commands.h"

namespace {

constexpr const char* kHandOffFile = "temp.$$$";

// Why WinExec could not start a program, from its small result.
const char* StartFailure(UINT result) {
  switch (result) {
    case 2: return "the program was not found";
    case 5: return "the program may not be run";
    case 11: return "the file is not a program";
    default: return "not enough memory";
  }
}

}  // namespace

UINT TEditorFrame::StartProgram(const std::string& commandLine, const std::string& handedFile,
                                const std::string& workingFolder) {
  UINT instance;
  {
    // The program holds the file's claim until it ends.
    const platform::FileClaim::Lending lending = OwnFiles.Lend(handedFile);
    instance = workingFolder.empty() ? WinExec(commandLine.c_str(), SW_SHOW)
                                     : platform::WinExecIn(commandLine.c_str(), workingFolder, SW_SHOW);
  }
  if (instance > 32) {
    OwnFiles.Started(handedFile, instance);
  } else {
    const std::string text = "\n\nCould not start " + commandLine + "\n(" + StartFailure(instance) + ")";
    BWCCMessageBox(HWindow, text.c_str(), "Error", MB_ICONEXCLAMATION);
  }
  return instance;
}

void TEditorFrame::HandOff(const char* program) {
  // A file that a program started before may still be reading keeps its
  // content: this one goes to another name, and nothing starts on a drawing
  // that could not be written (the save has said why).
  const std::string file = SaveOwnFile(kHandOffFile, OwnFile::HandOff);
  if (file.empty()) return;
  StartProgram(std::string(Options.ProgramsDirectory) + program + file, file);
}

void TEditorFrame::CMRunTracer(TMessage&) { HandOff("\\trace.exe "); }
void TEditorFrame::CMRunRenderer(TMessage&) { HandOff("\\render.exe "); }

void TEditorFrame::CMRunPovRay(TMessage&) {
  const platform::WaitCursor wait;
  // The directory and the name go together without a separator: with the
  // default directory the scene is d:\graphics\pov2TmpDaxel.pov.
  const std::string scene = OwnFiles.NameFor(std::string(Options.PovDirectory) + "TmpDaxel.pov");
  if (scene.empty() || !editor::exports::ExportPov2(scene.c_str(), *Drawing)) {
    BWCCMessageBox(HWindow, platform::WithLastFileFailure("\n\nCould not export file").c_str(), "Error",
                   MB_ICONEXCLAMATION);
    return;
  }
  OwnFiles.Written(scene, false);
  // The scene names its pictures without a folder, as they lie beside it:
  // POV-Ray works in the scene's folder, where it also writes its picture.
  const platform::PathParts parts = platform::SplitPath(scene);
  const std::string commandLine = std::string(Options.PovDirectory) + "\\povray.exe +i" + scene + " +q9 +w320 +h200 +v";
  const UINT instance = StartProgram(commandLine, scene, parts.drive + parts.dir);
  if (instance > 32) WatchedPrograms.push_back({instance, commandLine});
}

void TEditorFrame::ReportEndedPrograms() {
  for (std::size_t i = 0; i < WatchedPrograms.size();) {
    const std::optional<int> status = platform::ProgramExitStatus(WatchedPrograms[i].instance);
    if (!status) {
      ++i;
      continue;
    }
    // Off the list before the box, whose own loop ticks on.
    const WatchedProgram ended = WatchedPrograms[i];
    WatchedPrograms.erase(WatchedPrograms.begin() + std::ptrdiff_t(i));
    if (*status == 0) continue;
    const std::string text = "\n\nThe program ended with a failure:\n" + ended.commandLine + "\n(exit status " +
                             std::to_string(*status) + ")";
    BWCCMessageBox(HWindow, text.c_str(), "Error", MB_ICONEXCLAMATION);
  }
}
