// The installer tests' scratch tree, medium, recording servers and input.
#include "installer_test_support.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "szdd_compressor.h"
#include "testing/desktop.h"
#include "winapi/dde.h"
#include "winapi/dialogs.h"
#include "winapi/atoms.h"
#include "winapi/global_memory.h"
#include "winapi/keys.h"
#include "winapi/other_tasks.h"
#include "winapi/program_manager.h"
#include "winapi/resources.h"
#include "winapi/window.h"

namespace installer::testing {

namespace fs = std::filesystem;

// Each entry lists its medium name, its target name, its item title (empty for none), its choice
// letter and whether it is a program; tests refer to entries 0, 4, 5 and 8 by index, so order
// matters.
const std::vector<MediumFile>& TheFileList() {
  static const std::vector<MediumFile> list = {
      {"daxel.ex_", "daxel.exe", "Daxel v1.1", 'a', true},
      {"daxel.hl_", "daxel.hlp", "", 'a', false},
      {"readme.wr_", "readme.wri", "", 'a', false},
      {"bwcc.dll", "bwcc.dll", "", 'a', false},
      {"trace.ex_", "trace.exe", "Ray Tracer", 't', true},
      {"render.ex_", "render.exe", "Render", 'r', true},
      {"bitmap.3d_", "bitmap.3d", "", 'e', false},
      {"b_on_bol.3d_", "example2.3d", "", 'e', false},
      {"car.3d_", "example3.3d", "", 'e', false},
      {"primit.3d_", "example4.3d", "", 'e', false},
      {"primitiv.3d_", "example5.3d", "", 'e', false},
      {"space.3d_", "example6.3d", "", 'e', false},
      {"turnded.3d_", "example7.3d", "", 'e', false},
  };
  return list;
}

// Programs are synthetic text of at least 60000 bytes, derived from the target name; examples are
// read from the source tree; the rest are one line each.
std::string Original(const MediumFile& file) {
  if (file.program) {
    std::string program = "\x7f" "ELF, standing for " + file.target + "\n";
    // Letter i is 'a' + (7i + target length) mod 26; for "trace.exe", length 9, the first letter
    // is 'j'.
    for (int i = 0; program.size() < 60000; ++i) program += char('a' + (i * 7 + int(file.target.size())) % 26);
    return program;
  }
  if (file.when == 'e') {
    // The trailing underscore is dropped, e.g. "car.3d_" reads "car.3d".
    const std::string name = file.source.substr(0, file.source.size() - 1);
    return ReadText(std::string(DAXEL_SOURCE_ROOT) + "/resources/examples/" + name);
  }
  return "The contents of " + file.target + "\n";
}

// Writes each file under its medium name, compressed when that name ends in '_' and stored as is
// otherwise, so bwcc.dll is copied plainly.
void MakeMedium(const std::string& folder) {
  for (const MediumFile& file : TheFileList()) {
    const std::string original = Original(file);
    std::string stored = original;
    if (file.source.back() == '_') {
      const auto packed = tools::medium::CompressSzdd(reinterpret_cast<const std::uint8_t*>(original.data()),
                                                      original.size(), file.target.back());
      stored.assign(packed.begin(), packed.end());
    }
    WriteText(folder + "/" + file.source, stored);
  }
}

// ---- Recording servers ---------------------------------------------------

namespace {

// Maps each live server window to its recorder, shared by every server.
std::map<HWND, RecordingServer*>& Servers() {
  static std::map<HWND, RecordingServer*> servers;
  return servers;
}

// Messages for a window not yet or no longer in the map, including those sent during CreateWindow,
// go to DefWindowProc.
LRESULT RecordingServerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto it = Servers().find(hwnd);
  if (it == Servers().end()) return DefWindowProc(hwnd, message, wParam, lParam);
  RecordingServer& server = *it->second;
  // For the three DDE messages handled, wParam is the client's window.
  const HWND client = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_DDE_INITIATE: {
      char application[32] = {}, topic[32] = {};
      GlobalGetAtomName(LOWORD(lParam), application, sizeof application);
      GlobalGetAtomName(HIWORD(lParam), topic, sizeof topic);
      // Only an initiate for application and topic PROGMAN is answered or recorded.
      if (std::string(application) != "PROGMAN" || std::string(topic) != "PROGMAN") return 0;
      server.events.push_back("initiate");
      // The acknowledgement is sent before the initiate returns, so each server that answers
      // reaches the client.
      SendMessage(client, WM_DDE_ACK, WPARAM(hwnd), MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
      return 0;
    }
    case WM_DDE_EXECUTE: {
      UINT_PTR low = 0, high = 0;
      UnpackDDElParam(WM_DDE_EXECUTE, lParam, &low, &high);
      const HGLOBAL block = reinterpret_cast<HGLOBAL>(high);
      const char* text = static_cast<const char*>(GlobalLock(block));
      // strnlen bounded by the block size keeps an unterminated command from being read past its
      // block.
      server.events.push_back(text ? std::string(text, strnlen(text, GlobalSize(block))) : "<no block>");
      if (text) GlobalUnlock(block);
      // Kept so tests can check afterwards that each block was freed.
      server.blocks.push_back(block);
      // Acknowledged positively, returning the same block handle.
      PostMessage(client, WM_DDE_ACK, WPARAM(hwnd), PackDDElParam(WM_DDE_ACK, DDE_FACK, high));
      return 0;
    }
    case WM_DDE_TERMINATE:
      server.events.push_back("terminate");
      // A server made with answersTerminate false leaves the client to wait.
      if (server.answersTerminate) PostMessage(client, WM_DDE_TERMINATE, WPARAM(hwnd), 0);
      return 0;
    case WM_NCDESTROY:
      platform::winapi::SetOtherTaskWindow(hwnd, false);
      // Removing the entry keeps later messages from reaching a destroyed recorder; break lets
      // DefWindowProc still run.
      Servers().erase(hwnd);
      break;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

RecordingServer::~RecordingServer() {
  // Destroying the window reaches WM_NCDESTROY, which removes the map entry.
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

std::unique_ptr<RecordingServer> StartRecordingServer(bool answersTerminate) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingServerProc;
  wc.hInstance = platform::ProgramInstance();
  wc.lpszClassName = "RecordingProgman";
  RegisterClass(&wc);
  auto server = std::make_unique<RecordingServer>();
  server->answersTerminate = answersTerminate;
  server->hwnd = CreateWindow("RecordingProgman", "Program Manager", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              platform::ProgramInstance(), nullptr);
  // Registered only after CreateWindow returns.
  Servers()[server->hwnd] = server.get();
  platform::winapi::SetOtherTaskWindow(server->hwnd, true);
  return server;
}

// ---- Boxes ----------------------------------------------------------------

std::string Shown(const ShownMessageBox& box) {
  char style[16];
  // The style in hexadecimal with prefix, e.g. MB_YESNO gives "[0x4]".
  std::snprintf(style, sizeof style, "%#x", box.style);
  return std::string(box.kind == platform::MessageBoxKind::Bwcc ? "BWCC" : "plain") + " \"" + box.caption +
         "\": " + box.text + " [" + style + "]";
}

std::string BwccBox(const std::string& caption, const std::string& text, UINT style) {
  // No owner is set; Shown ignores it, so only kind, caption, text and style are compared.
  return Shown({platform::MessageBoxKind::Bwcc, nullptr, text, caption, style, 0});
}

// ---- The dialog -------------------------------------------------------------

InstallerTest::InstallerTest()
    : data("XDG_DATA_HOME", tree.Path("data")),
      config("XDG_CONFIG_HOME", tree.Path("config")),
      driveA("DAXEL_DRIVE_A", tree.Path("a")),
      driveC("DAXEL_DRIVE_C", tree.Path("c")),
      driveD("DAXEL_DRIVE_D", tree.Path("d")),
      switchedOn("DAXEL_PROGRAM_MANAGER", std::nullopt) {
  // Each test gets a fresh medium on drive a.
  MakeMedium(tree.Path("a"));
  // The tests that want the built-in server switch it on.
  platform::EnableProgramManager(false);
}

InstallerTest::~InstallerTest() {
  // The installer goes before the Program Manager setting is reset.
  app.reset();
  platform::EnableProgramManager(std::nullopt);
}

installer::TInstallDialog* InstallerTest::Open() {
  app = std::make_unique<installer::TInstallApp>("Installer", platform::ProgramInstance(), nullptr, "",
                                                 SW_SHOWNORMAL);
  app->InitInstance();
  dialog = dynamic_cast<installer::TInstallDialog*>(app->MainWindow);
  EXPECT_TRUE(dialog && dialog->HWindow);
  // Lets the DDE initiate and the dialog's start-up messages run before a test looks.
  platform::testing::ProcessMessages();
  return dialog;
}

void InstallerTest::Click(int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog->HWindow, id), &r);
  // The control's centre in screen coordinates, converted to the dialog's client coordinates for
  // the mouse events.
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(dialog->HWindow, &p);
  using platform::testing::Mouse;
  platform::testing::MouseAt(dialog->HWindow, p.x, p.y, Mouse::Down);
  platform::testing::MouseAt(dialog->HWindow, p.x, p.y, Mouse::Up);
  platform::testing::ProcessMessages();
}

void InstallerTest::TypePath(const std::string& path) {
  using platform::testing::KeyAt;
  Click(installer::kPathEdit);
  // End then Home with the first flag selects the whole text, so typing replaces it.
  KeyAt(dialog->HWindow, VK_END);
  KeyAt(dialog->HWindow, VK_HOME, true);
  for (char c : path) {
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    // Letters are sent as their upper-case key and everything else as '0', each with the character
    // itself as text, e.g. '\\' goes as '0' with "\\".
    KeyAt(dialog->HWindow, upper >= 'A' && upper <= 'Z' ? upper : '0', false, false, false, std::string(1, c));
  }
  platform::testing::ProcessMessages();
}

std::vector<std::string> InstallerTest::Install() {
  Click(installer::kInstallButton);
  // Returns the boxes raised during the click, in order.
  return TakeBoxes();
}

std::vector<std::string> InstallerTest::TakeBoxes() {
  std::vector<std::string> shown;
  for (const ShownMessageBox& box : platform::testing::ModalResponder::Get().TakeMessageBoxes()) {
    // Every box must be owned by the dialog's window, or by none when no dialog is open.
    EXPECT_EQ(box.owner, dialog ? dialog->HWindow : nullptr) << Shown(box);
    shown.push_back(Shown(box));
  }
  return shown;
}

bool InstallerTest::QuitPosted() {
  MSG m;
  // Not removed, so a later check still finds it.
  return PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
}

std::string InstallerTest::StatusLine() {
  char text[100] = {};
  GetDlgItemText(dialog->HWindow, installer::kStatusLine, text, sizeof text);
  return text;
}

// Relative to drive C, "" for its root; a missing folder gives an empty list, and subfolders
// appear with their contents as relative paths.
std::vector<std::string> InstallerTest::FilesIn(const std::string& relative) {
  std::vector<std::string> names;
  const std::string folder = tree.Path("c/" + relative);
  if (!fs::is_directory(folder)) return names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(fs::relative(e.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace installer::testing
