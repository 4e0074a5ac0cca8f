// The files the editor writes for its own use: the autosave, the cut and
// copy buffer and the hand-off file.
#include <cstring>

#include "editor/app/editor_frame.h"

std::string AutosaveName(const char* drawingName) {
  const std::string name(drawingName, strnlen(drawingName, kDrawingNameSize));
  // A name too short to lose two characters keeps them all.
  if (name.size() < 2) return name + ".bak";
  return name.substr(0, name.size() - 2) + "bak";
}

std::int16_t TEditorFrame::SaveOwnFile(const char* path, OwnFile kind, std::int16_t all) {
  const std::int16_t modified = Drawing->Modified;
  const std::int16_t written = Drawing->Save(path, all);
  Drawing->Modified = modified;
  if (written == 1 && kind == OwnFile::CutBuffer) WroteCutBuffer = true;
  if (written == 1 && kind == OwnFile::HandOff) WroteHandOff = true;
  return written;
}
