// The interceptor registry and the button rules shared by every message box.
#include "winapi/modal.h"

#include "winapi/message_box.h"

namespace platform {

namespace {
ModalInterceptor* g_interceptor = nullptr;
}

// Swaps in the new interceptor and returns the old one, so a caller that installs its own can put
// the previous one back afterwards.
ModalInterceptor* SetModalInterceptor(ModalInterceptor* interceptor) {
  ModalInterceptor* previous = g_interceptor;
  g_interceptor = interceptor;
  return previous;
}

ModalInterceptor* CurrentModalInterceptor() { return g_interceptor; }

MessageBoxButtons ButtonsOfStyle(UINT style) {
  MessageBoxButtons b{};
  // The MB_TYPEMASK bits choose the buttons and their count; any other type, MB_OK included, falls
  // to the default of one OK button.
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: b = {{IDOK, IDCANCEL, 0}, 2, 0, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: b = {{IDABORT, IDRETRY, IDIGNORE}, 3, 0, 0}; break;
    case MB_YESNOCANCEL: b = {{IDYES, IDNO, IDCANCEL}, 3, 0, IDCANCEL}; break;
    case MB_YESNO: b = {{IDYES, IDNO, 0}, 2, 0, 0}; break;
    case MB_RETRYCANCEL: b = {{IDRETRY, IDCANCEL, 0}, 2, 0, IDCANCEL}; break;
    default: b = {{IDOK, 0, 0}, 1, 0, IDOK}; break;
  }
  int which = 0;
  switch (style & MB_DEFMASK) {
    case MB_DEFBUTTON2: which = 1; break;
    case MB_DEFBUTTON3: which = 2; break;
    default: break;
  }
  // A default past the last button falls back to the first: MB_YESNO|MB_DEFBUTTON3 gives which 2,
  // count 2, so defaultId is IDYES.
  if (which >= b.count) which = 0;
  b.defaultId = b.ids[which];
  return b;
}

// An ampersand marks the letter that presses the button from the keyboard; an unknown id gets an
// empty label.
const char* ButtonLabel(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "&Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
  }
}

}  // namespace platform
