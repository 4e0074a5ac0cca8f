// The install dialog: its choices, the list of files they select, the copies
// and the Program Manager commands.
#include "installer/install_dialog.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <utility>

#include "bwcc/bwcc.h"
#include "winapi/dde.h"
#include "winapi/dialogs.h"
#include "winapi/dos_paths.h"
#include "winapi/files.h"
#include "winapi/global_memory.h"
#include "winapi/text_case.h"
#include "winapi/ver.h"
#include "winapi/wsprintf.h"

namespace installer {

namespace {

enum class When { Always, Raytracer, Renderer, Examples };

struct TSetupFile {
  const char* source;  // on drive a:; a name ending in "_" is compressed
  const char* target;  // in the target directory
  const char* title;   // of the Program Manager item; empty: none
  When when;
};

// In the order they are copied.
constexpr TSetupFile kSetupFiles[] = {
    {"daxel.ex_", "daxel.exe", "Daxel v1.1", When::Always},
    {"daxel.hl_", "daxel.hlp", "", When::Always},
    {"readme.wr_", "readme.wri", "", When::Always},
    {"bwcc.dll", "bwcc.dll", "", When::Always},
    {"trace.ex_", "trace.exe", "Ray Tracer", When::Raytracer},
    {"render.ex_", "render.exe", "Render", When::Renderer},
    {"bitmap.3d_", "bitmap.3d", "", When::Examples},
    {"b_on_bol.3d_", "example2.3d", "", When::Examples},
    {"car.3d_", "example3.3d", "", When::Examples},
    {"primit.3d_", "example4.3d", "", When::Examples},
    {"primitiv.3d_", "example5.3d", "", When::Examples},
    {"space.3d_", "example6.3d", "", When::Examples},
    {"turnded.3d_", "example7.3d", "", When::Examples},
};

// Characters that would end an argument or a command of the Program
// Manager's item command early, or start a quoted one.
constexpr char kBreaksCommands[] = ")],\"";

// Why a copy failed, one sentence a bit.
std::string Reasons(DWORD result, LPCSTR source, LPCSTR targetDir) {
  struct Reason {
    DWORD bit;
    std::string text;
  };
  const Reason reasons[] = {
      {VIF_CANNOTREADSRC, std::string("The file ") + source + " on the install disk is missing, unreadable or damaged."},
      {VIF_OUTOFSPACE, "The disk is full."},
      {VIF_WRITEPROT, "The disk is write-protected."},
      {VIF_ACCESSVIOLATION, std::string("You may not write in ") + targetDir + "."},
      {VIF_FILEINUSE | VIF_SHARINGVIOLATION, "The file is in use."},
      {VIF_CANNOTCREATE, std::string("The file could not be written in ") + targetDir + "."},
      {VIF_CANNOTRENAME, "The new file could not take the old one's place."},
      {VIF_CANNOTDELETE, "The old file could not be replaced."},
      {VIF_OUTOFMEMORY, "There is not enough memory."},
  };
  std::string text;
  DWORD known = 0;
  for (const Reason& r : reasons) {
    known |= r.bit;
    if (result & r.bit) text += (text.empty() ? "" : "\n") + r.text;
  }
  if (result & ~known) {
    char code[32];
    wsprintf(code, "(error %lx)", result & ~known);
    text += (text.empty() ? "" : "\n") + std::string(code);
  }
  return text;
}

bool IsDirectory(LPCSTR path) {
  struct stat st {};
  return ::stat(platform::HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TInstallDialog::TInstallDialog(TWindowsObject* parent, LPCSTR name) : TDDEClient(parent, name) {
  ChoiceGroup = new TGroupBox(this, kChoiceGroup);
  RaytracerBox = new TBCheckBox(this, kRaytracerBox, ChoiceGroup);
  RendererBox = new TBCheckBox(this, kRendererBox, ChoiceGroup);
  ExamplesBox = new TBCheckBox(this, kExamplesBox, ChoiceGroup);
  DosRaytracerBox = new TBCheckBox(this, kDosRaytracerBox, ChoiceGroup);
  PathEdit = new TEdit(this, kPathEdit, sizeof InstallPath);
}

TInstallDialog::~TInstallDialog() {
  // A control's last notifications (the edit losing the focus as its window
  // goes) come while the controls are deleted: the handlers find none.
  delete std::exchange(PathEdit, nullptr);
  delete std::exchange(RaytracerBox, nullptr);
  delete std::exchange(RendererBox, nullptr);
  delete std::exchange(ExamplesBox, nullptr);
  delete std::exchange(DosRaytracerBox, nullptr);
  delete std::exchange(ChoiceGroup, nullptr);
}

BOOL TInstallDialog::CanClose() { return MayClose; }

void TInstallDialog::SetupWindow() {
  TDDEClient::SetupWindow();
  InitiateDDE("PROGMAN", "PROGMAN");
  RaytracerBox->Check();
  RendererBox->Check();
  ExamplesBox->Check();
  DosRaytracerBox->Check();
  std::strcpy(InstallPath, kDefaultInstallPath);
  PathEdit->SetText(InstallPath);
}

void TInstallDialog::Toggle(TMessage& msg, std::int16_t& choice, TBCheckBox* box) {
  if (HIWORD(msg.WParam) != BN_CLICKED || !box) return;
  choice = choice == 1 ? 0 : 1;
  box->SetCheck(choice == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void TInstallDialog::ToggleRaytracer(TMessage& msg) { Toggle(msg, InstallRaytracer, RaytracerBox); }
void TInstallDialog::ToggleRenderer(TMessage& msg) { Toggle(msg, InstallRenderer, RendererBox); }
void TInstallDialog::ToggleExamples(TMessage& msg) { Toggle(msg, InstallExamples, ExamplesBox); }
void TInstallDialog::ToggleDosRaytracer(TMessage& msg) { Toggle(msg, InstallDosRaytracer, DosRaytracerBox); }

void TInstallDialog::PathChanged(TMessage&) {
  if (!PathEdit) return;
  char text[sizeof InstallPath] = {};
  PathEdit->GetText(text, sizeof text);
  // The edit shows capitals only.  Its text names the same directory as
  // the path when they differ in case alone (a drive matches names that
  // way), so the path keeps the letters it was given: "C:\WinDaxel" stays.
  if (!platform::SameNoCase(text, InstallPath)) std::strcpy(InstallPath, text);
}

DWORD TInstallDialog::InstallFile(LPCSTR source, LPCSTR target, LPCSTR sourceDir, LPCSTR targetDir, LPCSTR title) {
  SetDlgItemText(HWindow, kStatusLine, (std::string("Installing -> ") + target).c_str());
  char temporary[1000];
  UINT length = sizeof temporary;
  const DWORD result =
      VerInstallFile(VIFF_FORCEINSTALL, source, target, sourceDir, targetDir, "c://windows", temporary, &length);
  SetDlgItemText(HWindow, kStatusLine, "Ready...");
  if (result != 0) {
    const std::string text = std::string("Could not install ") + target + "\n\n" + Reasons(result, source, targetDir);
    BWCCMessageBox(HWindow, text.c_str(), "Install Error", 0);
  } else if (title && *title) {
    SendAddItem(title, target);
  }
  return result;
}

void TInstallDialog::InstallAll(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  // A path the item commands cannot carry is refused before anything is
  // done, and the dialog stays for another.
  if (std::strpbrk(InstallPath, kBreaksCommands)) {
    BWCCMessageBox(HWindow, "The directory's name may not hold any of ) ] , \"", "Install Error", 0);
    return;
  }

  // The directory first, so that a failure leaves no empty group behind.
  // The run-time library reports an existing name as access denied: it
  // must be a directory.
  platform::ChangeDirectory("\\");
  const int error = platform::MakeDirectory(InstallPath);
  const bool made = error == 0 || (error == platform::kAccessDenied && IsDirectory(InstallPath));
  bool complete = false;
  if (!made) {
    MayClose = 0;
    BWCCMessageBox(HWindow, "Could not create directory", "Install Error", 0);
  } else {
    SendCreateGroup();
    complete = true;
    for (const TSetupFile& file : kSetupFiles) {
      const bool chosen = file.when == When::Always || (file.when == When::Raytracer && InstallRaytracer) ||
                          (file.when == When::Renderer && InstallRenderer) ||
                          (file.when == When::Examples && InstallExamples);
      if (chosen && InstallFile(file.source, file.target, "a:", InstallPath, file.title) != 0) complete = false;
    }
    MayClose = 1;
  }
  BWCCMessageBox(HWindow, complete ? "Daxel is now Installed on your system" : "Daxel has not been properly Installed",
                 "Install", 0);
  EndConversation();
  PostQuitMessage(0);
}

void TInstallDialog::ConfirmAbort(TMessage& msg) {
  if (HIWORD(msg.WParam) != BN_CLICKED) return;
  if (BWCCMessageBox(HWindow, "Are you sure ?", "Abort Install", MB_YESNO) == IDYES) {
    MayClose = 1;
    EndConversation();
    PostQuitMessage(0);
  } else {
    MayClose = 0;
  }
}

void TInstallDialog::WMDDEAck(TMessage& msg) { TDDEClient::WMDDEAck(msg); }

void TInstallDialog::SendCreateGroup() { SendCommand("[CreateGroup(%s)]", kGroupName); }

void TInstallDialog::SendAddItem(LPCSTR title, LPCSTR fileName) {
  const std::string argument = std::string(InstallPath) + "\\" + fileName + "," + title;
  SendCommand("[AddItem(%s)]", argument.c_str());
}

void TInstallDialog::SendCommand(LPCSTR format, LPCSTR argument) {
  if (!Server || Pending) {
    BWCCMessageBox(HWindow, "server/pending msg", "error", 0);
    return;
  }
  // The two characters "%s" give way to the argument, and a zero ends it.
  const DWORD size = DWORD(std::strlen(argument) + std::strlen(format) - 1);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, size);
  char* text = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!text) {
    if (block) GlobalFree(block);
    BWCCMessageBox(HWindow, "Could not lock memory", "error", 0);
    return;
  }
  wsprintf(text, format, argument);
  GlobalUnlock(block);
  SendMessage(Server, WM_DDE_EXECUTE, WPARAM(HWindow), PackDDElParam(WM_DDE_EXECUTE, 0, UINT_PTR(block)));
  Pending = 0;
  GlobalFree(block);
}

DEFINE_RESPONSE_TABLE(TInstallDialog, TDDEClient)
  EV_CHILD(kRaytracerBox, ToggleRaytracer)
  EV_CHILD(kRendererBox, ToggleRenderer)
  EV_CHILD(kExamplesBox, ToggleExamples)
  EV_CHILD(kDosRaytracerBox, ToggleDosRaytracer)
  EV_CHILD(kPathEdit, PathChanged)
  EV_CHILD(kInstallButton, InstallAll)
  EV_CHILD(IDCANCEL, ConfirmAbort)
  EV_MESSAGE(WM_DDE_ACK, WMDDEAck)
END_RESPONSE_TABLE;

}  // namespace installer
