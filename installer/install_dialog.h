// The installer's only window: the choices, the target directory and the
// Install and Cancel buttons, over the Program Manager conversation of its
// base.  Install copies the chosen files from drive a: into the target
// directory, makes the Program Manager group and its items, reports how it
// went and ends the program.
#pragma once

#include <cstdint>

#include "installer/dde_client.h"
#include "owl/controls.h"

namespace installer {

// Control ids of "DIALOG_1".
constexpr int kDosRaytracerBox = 102;
constexpr int kRendererBox = 105;
constexpr int kChoiceGroup = 106;
constexpr int kRaytracerBox = 107;
constexpr int kExamplesBox = 108;
constexpr int kPathEdit = 109;
constexpr int kInstallButton = 150;
constexpr int kStatusLine = 1050;

constexpr char kDefaultInstallPath[] = "C:\\WinDaxel";
constexpr char kGroupName[] = "Daxel V 1.1";

class TInstallDialog : public TDDEClient {
 public:
  TInstallDialog(TWindowsObject* parent, LPCSTR name);
  ~TInstallDialog() override;

  std::int16_t InstallRaytracer = 1;
  std::int16_t InstallRenderer = 1;
  std::int16_t InstallExamples = 1;
  std::int16_t InstallDosRaytracer = 1;
  TGroupBox* ChoiceGroup;
  TBCheckBox* RaytracerBox;
  TBCheckBox* RendererBox;
  TBCheckBox* ExamplesBox;
  TBCheckBox* DosRaytracerBox;
  TEdit* PathEdit;
  char InstallPath[80] = {};
  std::int16_t MayClose = 0;

  // Copies one file, tells the status line, reports a failed copy and adds
  // the Program Manager item of a file with a title that was copied; the
  // result of VerInstallFile.
  virtual DWORD InstallFile(LPCSTR source, LPCSTR target, LPCSTR sourceDir, LPCSTR targetDir, LPCSTR title);
  virtual void SendCreateGroup();
  virtual void SendAddItem(LPCSTR title, LPCSTR fileName);

  BOOL CanClose() override;
  void SetupWindow() override;

  void ToggleRaytracer(TMessage& msg);
  void ToggleRenderer(TMessage& msg);
  void ToggleExamples(TMessage& msg);
  void ToggleDosRaytracer(TMessage& msg);
  void PathChanged(TMessage& msg);
  void InstallAll(TMessage& msg);
  void ConfirmAbort(TMessage& msg);
  void WMDDEAck(TMessage& msg);

  DECLARE_RESPONSE_TABLE(TInstallDialog);

 private:
  // Sends one command, "%s" in format standing for the argument.
  void SendCommand(LPCSTR format, LPCSTR argument);
  void Toggle(TMessage& msg, std::int16_t& choice, TBCheckBox* box);
};

}  // namespace installer
