/*
 * Collects three formulas of t and a range. On OK it copies them into the dialog's own buffers,
 * tokenizes them, and evaluates the tokens into the drawing before closing. The order in Ok
 * matters: the texts and From/To must be read before TokenizeFormula and EvaluateFormula use those
 * members, and TDialog::Ok comes last so the edits can still be read.
 */
#include "editor/dialogs/formula_dialog.h"

#include <cstdlib>
#include <cstring>

#include "bwcc/bwcc.h"
#include "editor/ids/dialog_ids.h"

namespace {
constexpr int kEditTextLimit = 50;

// The leading part of the text that forms a decimal number, else 0.
double ReadNumber(TEdit* edit) {
  char text[kEditTextLimit + 1] = {};
  edit->GetText(text, sizeof text);
  return std::strtod(text, nullptr);
}

// The first characters of a formula edit that take part.
void TakeFormula(TEdit* edit, char* buffer) {
  char text[kEditTextLimit + 1] = {};
  edit->GetText(text, sizeof text);
  // Cuts the text at kFormulaTextTaken characters before the copy, so buffer gets at most that
  // many plus the terminator.
  text[kFormulaTextTaken] = '\0';
  std::strcpy(buffer, text);
}
}  // namespace

TFormulaDialog::TFormulaDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, TAttributes attributes,
                               COLORREF color)
    : TDialog(parent, name), Drawing(drawing), Attributes(attributes), Color(color) {
  FxEdit = new TEdit(this, IDC_FORM_FX, kEditTextLimit);
  FyEdit = new TEdit(this, IDC_FORM_FY, kEditTextLimit);
  FzEdit = new TEdit(this, IDC_FORM_FZ, kEditTextLimit);
  FromEdit = new TEdit(this, IDC_FORM_FROM, kEditTextLimit);
  ToEdit = new TEdit(this, IDC_FORM_TO, kEditTextLimit);
}

void TFormulaDialog::SetupWindow() {
  TDialog::SetupWindow();
  FromEdit->SetText("-100");
  ToEdit->SetText("100");
}

void TFormulaDialog::Ok(TMessage& msg) {
  TakeFormula(FxEdit, FxText);
  TakeFormula(FyEdit, FyText);
  TakeFormula(FzEdit, FzText);
  From = ReadNumber(FromEdit);
  To = ReadNumber(ToEdit);
  TokenizeFormula();
  EvaluateFormula();
  TDialog::Ok(msg);
}

void TFormulaDialog::TokenizeFormula() { ::TokenizeFormula(FxText, FyText, FzText, &Tokens); }

void TFormulaDialog::EvaluateFormula() {
  // The callback shows one warning for each token the evaluator cannot use; of the outcome, only
  // too many points is reported, and any other outcome passes silently.
  const TStrangeToken strange = [this] { BWCCMessageBox(HWindow, "Encountered an strange caracter !", "Warning", 0); };
  if (::EvaluateFormula(Tokens, From, To, Drawing, Attributes, Color, strange) == TFormulaOutcome::TooManyPoints)
    BWCCMessageBox(HWindow, "\n\nThe range of t asks for more than 1000000 points", "Warning", 0);
}
