// File > Run Renderer, Run Ray-tracer and Run PovRay: the drawing handed
// to the suite's renderer or ray tracer in a file of the editor's own, or
// to POV-Ray as a scene, named on the started program's command line.
#include <string>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/export/pov2_export.h"
#include "owl/file_replacement.h"
#include "winapi/cursors.h"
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

UINT TEditorFrame::StartProgram(const std::string& commandLine, const std::string& handedFile) {
  UINT instance;
  {
    // The program holds the file's claim until it ends.
    const platform::FileClaim::Lending lending = OwnFiles.Lend(handedFile);
    instance = WinExec(commandLine.c_str(), SW_SHOW);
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
  if (scene.empty() || !editor_export::ExportPov2(scene.c_str(), *Drawing)) {
    BWCCMessageBox(HWindow, platform::WithLastFileFailure("\n\nCould not export file").c_str(), "Error",
                   MB_ICONEXCLAMATION);
    return;
  }
  OwnFiles.Written(scene, false);
  StartProgram(std::string(Options.PovDirectory) + "\\povray.exe +i" + scene + " +q9 +w320 +h200 +v", scene);
}
