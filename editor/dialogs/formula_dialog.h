// The formula-entry dialog: three formulas of t and a range, from which it
// adds a point (Fx(t), Fy(t), Fz(t)) for each whole step of t when OK is
// pressed.  Template "FORM" of the editor's resources.  It tells, in
// "Warning" boxes of its own, of each token the run cannot use ("Encountered
// an strange caracter !", before any point is added) and of a range asking
// for too many points.
#pragma once

#include "editor/ops/formula.h"
#include "owl/controls.h"
#include "owl/dialog.h"
#include "scene/drawing.h"

class TFormulaDialog : public TDialog {
 public:
  // attributes and color: the frame's current ones, given to every point
  // (no defaults, so that no caller leaves them out by mistake).
  TFormulaDialog(TWindowsObject* parent, LPCSTR name, TDrawing* drawing, TAttributes attributes, COLORREF color);

  void SetupWindow() override;
  BOOL CanClose() override { return 1; }
  void Ok(TMessage& msg) override;

  virtual void TokenizeFormula();
  virtual void EvaluateFormula();

  TDrawing* Drawing;
  double t = 0, From = 0, To = 0;
  double x = 0, y = 0, z = 0;
  char FxText[1000] = {};
  char FyText[1000] = {};
  char FzText[1000] = {};
  TEdit* FxEdit;
  TEdit* FyEdit;
  TEdit* FzEdit;
  TEdit* FromEdit;
  TEdit* ToEdit;
  TFormulaTokens Tokens{};
  TAttributes Attributes;
  COLORREF Color;
};
