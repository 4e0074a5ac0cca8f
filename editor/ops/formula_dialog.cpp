/*
 * Runs the formula-entry dialog: the constructor binds five edits, ids 101 to 105, to the three
 * formulas and the range of t, SetupWindow fills that range with -100 and 100, and Ok reads every
 * edit into the dialog's fields, tokenizes, evaluates into the drawing and only then closes.
 */
#include "editor/ops/formula_dialog.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int kEditTextLimit = 50;

// The leading part of the text that forms a decimal number, else 0.
double ReadNumber(TEdit* edit) {
  char text[kEditTextLimit + 1] = {};
  edit->GetText(text, sizeof text);
  // strtod reads only the leading number: "12abc" gives 12, and text that starts with no number
  // gives 0.
  return std::strtod(text, nullptr);
}

// The first characters of a formula edit that take part.
void TakeFormula(TEdit* edit, char* buffer) {
  char text[kEditTextLimit + 1] = {};
  edit->GetText(text, sizeof text);
  // Cutting at kFormulaTextTaken keeps 19 characters, so buffer must take 20 with the terminator.
  text[kFormulaTextTaken] = '\0';
  std::strcpy(buffer, text);
}
}  // namespace

TFormulaDialog::TFormulaDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, TAttributes attributes,
                               COLORREF color)
    : TDialog(parent, name), Drawing(drawing), Attributes(attributes), Color(color) {
  FxEdit = new TEdit(this, 101, kEditTextLimit);
  FyEdit = new TEdit(this, 102, kEditTextLimit);
  FzEdit = new TEdit(this, 103, kEditTextLimit);
  FromEdit = new TEdit(this, 104, kEditTextLimit);
  ToEdit = new TEdit(this, 105, kEditTextLimit);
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
  // The tokens must be filled before the evaluation reads them.
  TokenizeFormula();
  EvaluateFormula();
  TDialog::Ok(msg);
}

void TFormulaDialog::TokenizeFormula() { ::TokenizeFormula(FxText, FyText, FzText, &Tokens); }

void TFormulaDialog::EvaluateFormula() {
  ::EvaluateFormula(HWindow, Tokens, From, To, Drawing, Attributes, Color);
}
