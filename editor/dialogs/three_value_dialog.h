// Dialogs of three numbers, each in an edit over a double of the caller's:
// the axis point (template "SD_AXIS") and the turn angles (template
// "TURNDIALOG").  The edits open on the values with five
// decimals; a number typed into an edit goes into its double at once (the
// leading part of the text that forms a number; anything else, and an
// empty edit, gives 0), so a caller's timer sees each keystroke.  Opening
// and closing without typing leaves the doubles exactly as they were.  OK
// and Cancel only close the dialog.
//
//   TAxisDialog(frame, "SD_Axis", &axis.x, &axis.y, &axis.z)
//   TTurnDialog(frame, "TurnDialog", &xyAngle, &zxAngle, &zyAngle)
//
// The turn angles are kept in radians, as continuous turning and revolving
// use them, and shown and typed in degrees.
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"

class TThreeValueDialog : public TDialog {
 public:
  TThreeValueDialog(TWindowsObject* parent, LPCSTR name, double* first, double* second, double* third);
  ~TThreeValueDialog() override;

  void SetupWindow() override;
  void FirstChanged(TMessage& msg);
  void SecondChanged(TMessage& msg);
  void ThirdChanged(TMessage& msg);

  // ---- members, in declared order ------------------------------------------------
  TEdit* Edits[3];
  double* Values[3];  // not owned

  DECLARE_RESPONSE_TABLE(TThreeValueDialog);

 protected:
  // A stored value as the edit shows it, and back.
  virtual double Shown(double stored) { return stored; }
  virtual double Stored(double shown) { return shown; }

 private:
  void Changed(int n, const TMessage& msg);
  bool filling_ = false;
};

class TAxisDialog : public TThreeValueDialog {
 public:
  using TThreeValueDialog::TThreeValueDialog;
};

class TTurnDialog : public TThreeValueDialog {
 public:
  // first, second, third: the X-Y, Z-X and Z-Y turn angles in radians.
  using TThreeValueDialog::TThreeValueDialog;

 protected:
  double Shown(double radians) override { return radians * 360 / 6.283185307179586; }
  double Stored(double degrees) override { return degrees / 360 * 2 * 3.141592653589793; }
};
