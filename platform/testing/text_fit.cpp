// The texts of controls against the room they have.
#include "testing/text_fit.h"

#include <algorithm>

#include "bwcc/bwcc.h"
#include "bwcc/bwcc_drawing.h"
#include "testing/modal_responder.h"
#include "winapi/controls.h"
#include "winapi/controls_drawing.h"
#include "winapi/dialogs.h"
#include "winapi/gdi.h"
#include "winapi/message_box.h"
#include "winapi/resources.h"
#include "winapi/screenshot.h"
#include "winapi/window.h"
#include "winapi/window_core.h"

namespace platform::testing {

namespace {

// What the controls' pictures take beside their text, in pixels: the marks
// of check boxes and radio buttons with the gap after them, and the
// outline, default frame and bevel of a push button on each side.
constexpr int kSystemMark = 13 + 4;
// Each mark is taken off the control's client width to give the room its text has; a BorCheck 100
// pixels wide, for example, leaves 100 - 16 = 84.
constexpr int kBwccCheckMark = 12 + 4;
constexpr int kBwccRadioMark = 13 + 4;
constexpr int kGroupTitle = 10 + 4;
// Four pixels on each side, so a push button 60 pixels wide leaves its text 52.
constexpr int kPushEdges = 2 * 4;

// A memory device context for measuring, deleted with the object; one serves every control of a
// window, each selecting its own font before it is measured.
struct Measure {
  HDC dc = CreateCompatibleDC(nullptr);
  ~Measure() { DeleteDC(dc); }
  // A control that reports no font through WM_GETFONT is measured with the stock system font.
  void Font(HFONT f) { SelectObject(dc, f ? HGDIOBJ(f) : GetStockObject(SYSTEM_FONT)); }
  int LineHeight() {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm.tmHeight;
  }
  // The text's lines as they are meant (its own line breaks, "&" resolved).
  std::vector<std::string> Lines(const std::string& text, bool prefix, bool singleLine) {
    winapi::TextOptions o;
    o.prefix = prefix;
    o.singleLine = singleLine;
    std::vector<std::string> out;
    // A layout width of 1 << 20 pixels means lines break only where the text itself breaks, so the
    // widest line is the text's unwrapped width.
    for (const winapi::TextLine& l : winapi::LayOut(dc, text, 1 << 20, o)) out.push_back(l.text);
    return out;
  }
  // Gives 0 for no lines.
  int Widest(const std::vector<std::string>& lines) {
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, winapi::LineWidth(dc, l));
    return w;
  }
};

// Compares the exact type left after masking with BS_TYPEMASK.
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

}  // namespace

std::string TextOverflow::Describe() const {
  return "\"" + window + "\": " + className + " " + std::to_string(id) + " \"" + text + "\" takes " +
         std::to_string(needed) + " pixels of " + std::to_string(room);
}

// Room starts as the control's client width and needed as 0; statics and the four button classes
// get measured, and every other class is skipped. Each entry carries the window's caption.
std::vector<TextOverflow> TextsThatDoNotFit(HWND window) {
  std::vector<TextOverflow> out;
  char caption[256];
  GetWindowText(window, caption, sizeof caption);
  Measure m;
  for (HWND c : ControlsInOrder(window)) {
    const std::string& cls = winapi::ClassNameOf(c);
    const DWORD style = DWORD(GetWindowLong(c, GWL_STYLE));
    const int id = GetDlgCtrlID(c);
    RECT r;
    GetClientRect(c, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    // The text is the one the layer records for the control, empty when it has no record.
    std::string text = winapi::Find(c) ? winapi::Find(c)->text : std::string();
    m.Font(reinterpret_cast<HFONT>(SendMessage(c, WM_GETFONT, 0, 0)));
    int room = width, needed = 0;
    if (cls == "STATIC") {
      const DWORD kind = style & SS_TYPEMASK;
      // Only statics that draw text are measured; other static kinds are skipped.
      if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_SIMPLE && kind != SS_LEFTNOWORDWRAP)
        continue;
      const std::vector<std::string> lines = m.Lines(text, !(style & SS_NOPREFIX), kind == SS_SIMPLE);
      needed = m.Widest(lines);
      const int tall = int(lines.size()) * m.LineHeight();
      // A static whose widest line fits but whose lines are taller than it (or than one line) is
      // reported by height: three 13-pixel lines need 39 pixels of a 24-pixel static.
      if (needed <= room && tall > std::max(height, m.LineHeight())) {
        out.push_back({caption, id, cls, text, tall, height});
        continue;
      }
    } else if (cls == "BUTTON" || cls == "BorBtn" || cls == "BorCheck" || cls == "BorRadio") {
      const DWORD type = style & BS_TYPEMASK;
      // Every class here but "BUTTON" counts as BWCC.
      const bool bwcc = cls != "BUTTON";
      if (IsCheck(type) || cls == "BorCheck") {
        room = width - (bwcc ? kBwccCheckMark : kSystemMark);
      } else if (IsRadio(type) || cls == "BorRadio") {
        room = width - (bwcc ? kBwccRadioMark : kSystemMark);
      } else if (type == BS_GROUPBOX) {
        room = width - kGroupTitle;
      } else if (bwcc && LoadBitmap(ProgramInstance(), MAKEINTRESOURCE(id + 1000))) {
        continue;  // a picture shows in place of the text
      } else if (bwcc) {
        // As the face lays itself out when it is the default (its narrowest).
        const bwcc::StandardFace standard = bwcc::StandardFaceOf(id);
        const bwcc::FaceLayout face = bwcc::LayOutFace(m.dc, r, true, standard, text);
        // A standard face is checked and reported under its standard word rather than the
        // control's own text.
        if (standard != bwcc::StandardFace::None) text = bwcc::StandardWord(standard);
        // The glyph, the gap and the word must together fit the face's room.
        if (!text.empty() && face.glyph + face.gap + face.word > face.room)
          out.push_back({caption, id, cls, text, face.glyph + face.gap + face.word, face.room});
        continue;
      } else {
        room = width - kPushEdges;
      }
      // needed is still 0 here, so it becomes the widest line with "&" resolved, laid out as one
      // line.
      needed += m.Widest(m.Lines(text, true, true));
    } else {
      continue;
    }
    // A control without text is never reported.
    if (!text.empty() && needed > room) out.push_back({caption, id, cls, text, needed, room});
  }
  return out;
}

// Each template is created hidden so it is measured before it shows; one that cannot be created
// gives an entry of class "DIALOG" with its name as text and 0 for id, needed and room. It is then
// shown without activation, its pending work run so it is painted, pictured and destroyed.
std::vector<TextOverflow> CheckEveryDialogTemplate(const rc::ResourceScript& script, const std::string& folder,
                                                   const std::string& prefix) {
  std::vector<TextOverflow> out;
  for (const rc::DialogTemplate& t : script.dialogs) {
    rc::DialogTemplate hidden = t;
    hidden.style &= ~WS_VISIBLE;
    HWND dialog = CreateDialogFromTemplate(hidden, nullptr, nullptr, nullptr);
    // A numeric name becomes decimal: a template numbered 101 with prefix "about-" is saved as
    // about-101.png.
    const std::string name = t.name.isNumber ? std::to_string(t.name.number) : t.name.text;
    if (!dialog) {
      out.push_back({t.caption, 0, "DIALOG", name, 0, 0});
      continue;
    }
    const std::vector<TextOverflow> found = TextsThatDoNotFit(dialog);
    out.insert(out.end(), found.begin(), found.end());
    ShowWindow(dialog, SW_SHOWNA);
    winapi::ProcessPending();
    SaveWindowPng(dialog, folder + "/" + prefix + name + ".png");
    DestroyWindow(dialog);
  }
  return out;
}

// The box is modal, so the script is handed to the responder before it runs; the script measures
// the box, pictures it and ends it by sending the command of its style's default button.
std::vector<TextOverflow> CheckBwccMessageBox(const std::string& text, const std::string& caption, unsigned style,
                                              const std::string& folder, const std::string& name) {
  std::vector<TextOverflow> out;
  ModalResponder& responder = ModalResponder::Get();
  responder.DriveNextDialog([&](HWND box) {
    out = TextsThatDoNotFit(box);
    winapi::ProcessPending();
    SaveWindowPng(box, folder + "/" + name + ".png");
    SendMessage(box, WM_COMMAND, ButtonsOfStyle(style).defaultId, 0);
  });
  RunBwccMessageBox(nullptr, text.c_str(), caption.c_str(), style);
  // Once the box has ended, the dialogs the responder recorded are taken from it.
  responder.TakeDialogs();
  return out;
}

}  // namespace platform::testing
