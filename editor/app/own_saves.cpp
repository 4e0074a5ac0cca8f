// The files the editor writes for its own use: the autosave, the cut and
// copy buffer and the hand-off file.
#include <cstring>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"

std::string AutosaveName(const char* drawingName) {
  const std::string name(drawingName, strnlen(drawingName, kDrawingNameSize));
  // A name too short to lose two characters keeps them all.
  if (name.size() < 2) return name + ".bak";
  return name.substr(0, name.size() - 2) + "bak";
}

std::string TEditorFrame::SaveOwnFile(const std::string& fixedName, OwnFile kind, std::int16_t all) {
  const std::string name = OwnFiles.NameFor(fixedName);
  if (name.empty()) {
    BWCCMessageBox(HWindow, ("\n\nNo free name for " + fixedName).c_str(), "Error", MB_ICONEXCLAMATION);
    return {};
  }
  const std::int16_t modified = Drawing->Modified;
  const std::int16_t written = Drawing->Save(name.c_str(), all);
  Drawing->Modified = modified;
  if (written != 1) return {};
  OwnFiles.Written(name, kind != OwnFile::Autosave);
  return name;
}
