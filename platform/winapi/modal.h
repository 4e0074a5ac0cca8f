// The layer's single door to everything modal that a program shows.
//
// Every message box, every common dialog (file, input line, colour,
// printer selection) and
// every dialog template run modally passes through the current
// ModalInterceptor before anything appears on screen.  The real backend
// shows it; the test support installs a responder that logs the request and
// answers it at once, so nothing modal ever blocks a test.
//
// Message boxes and common dialogs are answered instead of shown: the
// interceptor returns the answer.  A dialog template is different: its
// window and controls exist and its own handlers must run, so the
// interceptor is told once the dialog is up (DialogShown) and may work its
// controls and press a button through the ordinary window functions; the
// dialog's modal loop then runs as it would for a user.
//
// Implements: the requests and answers of message boxes, file, input-line,
//   colour and printer-selection dialogs and dialog templates; the
//   interceptor interface; SetModalInterceptor, CurrentModalInterceptor.
// Leaves out: modeless windows, which never block.
#pragma once

#include <optional>
#include <string>

#include "winapi/types.h"

namespace platform {

enum class MessageBoxKind { Plain, Bwcc };

struct MessageBoxRequest {
  MessageBoxKind kind;
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

// The class library's file dialog: open or save as.
struct FileDialogRequest {
  HWND owner;
  bool save;             // the save-as dialog, else open
  std::string caption;
  std::string filePattern;  // the initial name buffer, e.g. "*.3d" or "d:\\drawings\\*.3d"
  std::string defaultExtension;
};
struct FileDialogAnswer {
  bool ok;           // OK pressed (else cancelled)
  std::string path;  // the full path chosen, as the program will use it
};

// The class library's one-line input dialog.
struct InputDialogRequest {
  HWND owner;
  std::string caption;
  std::string prompt;
  std::string text;  // the buffer's text when the dialog opens
  int bufferSize;    // including the terminator
};
struct InputDialogAnswer {
  int result;        // IDOK or IDCANCEL
  std::string text;  // the text in the edit when the dialog closed
};

// The common colour dialog.
struct ColorDialogRequest {
  HWND owner;
  COLORREF initial;  // the result field on entry
  DWORD flags;       // CC_RGBINIT ...
};
struct ColorDialogAnswer {
  bool ok;
  COLORREF color;
};

// Printer selection ("Select Printer").
struct PrinterSetupRequest {
  HWND owner;
  std::string caption;  // "Select Printer"
  std::string printer;  // the choice it starts from
  std::string outputFile;
};
struct PrinterSetupAnswer {
  bool ok;                 // OK pressed (else cancelled: the choice stays)
  std::string printer;     // empty: the default printer
  std::string outputFile;  // a PDF file in place of the printer; empty: none
};

// A dialog template run modally, once its window and controls exist.
struct DialogShownRequest {
  HWND owner;
  HWND dialog;               // the dialog's own window
  std::string templateName;  // as the program asked for it ("#32514" for a number)
  std::string caption;       // the dialog's caption
};

class ModalInterceptor {
 public:
  virtual ~ModalInterceptor() = default;
  // Returns the id of the button that answers the box (IDOK, IDYES, ...).
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The common dialogs: an answer, or nothing to let the real dialog show.
  virtual std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest&) { return std::nullopt; }
  virtual std::optional<InputDialogAnswer> ShowInputDialog(const InputDialogRequest&) { return std::nullopt; }
  virtual std::optional<ColorDialogAnswer> ShowColorDialog(const ColorDialogRequest&) { return std::nullopt; }
  virtual std::optional<PrinterSetupAnswer> ShowPrinterSetup(const PrinterSetupRequest&) { return std::nullopt; }
  // A modal dialog is up; the interceptor may drive it (set its controls,
  // press a button) or leave it to the user.
  virtual void DialogShown(const DialogShownRequest&) {}
};

// Installs an interceptor (nullptr: the real backend) and returns the one it
// replaces.
ModalInterceptor* SetModalInterceptor(ModalInterceptor* interceptor);
ModalInterceptor* CurrentModalInterceptor();

}  // namespace platform
