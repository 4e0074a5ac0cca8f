// The faces of the controls panel's buttons, for the editor's art tool.
#pragma once

#include <string>

namespace tools {

// Writes button_<id>.bmp (the up face, bitmap id + 1000) and
// button_<id>_down.bmp (the down face, id + 3000) for each of the panel's
// 44 buttons into folder; false when a file cannot be written.
bool MakePanelFaces(const std::string& folder);

}  // namespace tools
