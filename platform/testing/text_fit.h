// Whether the texts of a window's controls fit them, measured with the
// layer's own text extent in each control's font, as the control lays its
// text out: statics line by line in their width (and in their height, a
// control lower than a line counting as one line), push buttons inside
// their bevel (BWCC's own words beside their pictures), check boxes and
// radio buttons beside their mark, group boxes in their frame's title.
// Edits, lists, scroll bars, shades and picture buttons have no fixed text.
//
//   for (const TextOverflow& o : TextsThatDoNotFit(dialog)) ADD_FAILURE() << o.Describe();
//
// CheckEveryDialogTemplate runs that over every DIALOG of a resource script
// and saves a picture of each dialog; CheckBwccMessageBox over one BWCC
// message box as the layer lays it out for its text.
#pragma once

#include <string>
#include <vector>

#include "rc/resource_script.h"
#include "winapi/types.h"

namespace platform::testing {

struct TextOverflow {
  std::string window;   // the dialog's caption
  int id = 0;           // the control
  std::string className;
  std::string text;
  int needed = 0;       // pixels the text takes (width, or height when it is the height that does not fit)
  int room = 0;         // pixels the control has for it
  std::string Describe() const;
};

std::vector<TextOverflow> TextsThatDoNotFit(HWND window);

// Every dialog template of the script, made without an owner (hidden),
// checked, saved as <folder>/<prefix><template name>.png and destroyed.
std::vector<TextOverflow> CheckEveryDialogTemplate(const rc::ResourceScript& script, const std::string& folder,
                                                   const std::string& prefix);

// The BWCC message box of this text, caption and style as the layer shows
// it, checked, saved as <folder>/<name>.png and answered with its default
// button.  Needs the modal responder of the test main.
std::vector<TextOverflow> CheckBwccMessageBox(const std::string& text, const std::string& caption, unsigned style,
                                              const std::string& folder, const std::string& name);

}  // namespace platform::testing
