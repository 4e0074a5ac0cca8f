// The statistics dialogs of the renderer programs: "Trace data", the ray
// counts of a finished or stopped trace (template "DIALOG_4"), and the
// editor's "Drawing Info", which the programs show with their own counts.
// Both only display; they are run modally through the application's
// ExecDialog, which deletes them.
#pragma once

#include <cstdint>

#include "renderlib/drawing_info_dialog.h"
#include "owl/dialog.h"

class TStatic;

class TTraceDataDialog : public TDialog {
 public:
  TTraceDataDialog(TWindowsObject* parent, LPCSTR name, std::int32_t raysReflected, std::int32_t raysRefracted,
                   std::int32_t raysDiffuse);
  ~TTraceDataDialog() override;

  // The three counts beside their labels and their 32-bit sum (which wraps
  // past 2^31) beside "Total rays cast".
  void SetupWindow() override;

  std::int32_t RaysReflected;
  std::int32_t RaysRefracted;
  std::int32_t RaysDiffuse;
  // Controls 150 to 153 (owned).
  TStatic* Text[4];
};
