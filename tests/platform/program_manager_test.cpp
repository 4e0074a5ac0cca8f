// The built-in Program Manager, through the DDE messages a client sends it:
// the conversation, the commands and the menu files they leave, checked by
// the desktop's own validator.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "paths_test_support.h"
#include "testing/desktop.h"
#include "winapi/dde.h"
#include "winapi/atoms.h"
#include "winapi/global_memory.h"
#include "winapi/program_manager.h"
#include "winapi/resources.h"
#include "winapi/text_case.h"
#include "winapi/timers.h"
#include "winapi/window.h"

namespace {

namespace fs = std::filesystem;
using namespace paths_test;  // scratch trees, settings, whole-file texts

// One DDE message the client window received: its type, the sender from wParam, and the packed
// lParam.
struct Received {
  UINT message;
  HWND from;
  LPARAM lParam;
};
// A global, because the window procedure is a plain function with no test object to write to.
std::vector<Received> g_received;

// Only DDE messages after WM_DDE_INITIATE are recorded. The client's own broadcast is passed to
// DefWindowProc, so only the servers' answers are collected.
LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The client's own broadcast reaches it too.
  if (message > WM_DDE_INITIATE && message <= WM_DDE_LAST) {
    g_received.push_back({message, reinterpret_cast<HWND>(wParam), lParam});
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A client window, with the folders of the desktop and drive C: in a
// scratch tree.
class ProgramManager : public ::testing::Test {
 protected:
  // Points the desktop folders and drive C: at the scratch tree and unsets the switch, so the
  // server answers by default. Then creates the client window and clears any earlier messages.
  ProgramManager()
      : data("XDG_DATA_HOME", tree.Path("data")),
        config("XDG_CONFIG_HOME", tree.Path("config")),
        driveC("DAXEL_DRIVE_C", tree.Path("c")),
        switchedOn("DAXEL_PROGRAM_MANAGER", std::nullopt) {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClientProc;
    wc.hInstance = platform::ProgramInstance();
    wc.lpszClassName = "ProgmanTestClient";
    RegisterClass(&wc);
    client = CreateWindow("ProgmanTestClient", "client", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                          platform::ProgramInstance(), nullptr);
    g_received.clear();
  }
  // Hands control back to the environment, so a test that forces the server on or off does not
  // carry that into the next one.
  ~ProgramManager() override { platform::EnableProgramManager(std::nullopt); }

  // The servers that answer the broadcast for these names.
  std::vector<HWND> Initiate(const char* application = "PROGMAN", const char* topic = "PROGMAN") {
    // SendMessage has returned before these atoms are deleted. The answers carry atoms of the
    // servers' own, which are deleted below.
    const ATOM a = GlobalAddAtom(application), t = GlobalAddAtom(topic);
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WPARAM(client), MAKELPARAM(a, t));
    GlobalDeleteAtom(a);
    GlobalDeleteAtom(t);
    std::vector<HWND> servers;
    // Every answer must be an ACK whose two atoms read PROGMAN in any case. Deleting both leaves
    // no atom behind, which the first test checks with GlobalFindAtom.
    for (const Received& r : g_received) {
      EXPECT_EQ(r.message, WM_DDE_ACK);
      // An atom keeps the letters it was first added with.
      for (const ATOM atom : {LOWORD(r.lParam), HIWORD(r.lParam)}) {
        char name[32] = {};
        GlobalGetAtomName(atom, name, sizeof name);
        EXPECT_TRUE(platform::SameNoCase(name, "PROGMAN")) << name;
      }
      GlobalDeleteAtom(LOWORD(r.lParam));
      GlobalDeleteAtom(HIWORD(r.lParam));
      servers.push_back(r.from);
    }
    g_received.clear();
    return servers;
  }
  // Exactly one server must answer; otherwise the result is null.
  HWND Connect() {
    const std::vector<HWND> servers = Initiate();
    EXPECT_EQ(servers.size(), 1u);
    return servers.empty() ? nullptr : servers[0];
  }
  // Sends commands as the installer does; the status word of the answer.
  WORD Execute(HWND server, const std::string& commands) {
    // Size + 1 leaves room for the NUL, which memcpy copies too, so the server gets a terminated
    // string.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, DWORD(commands.size() + 1));
    std::memcpy(GlobalLock(block), commands.c_str(), commands.size() + 1);
    GlobalUnlock(block);
    // The low half of the packed lParam is 0 and the high half is the block. ProcessMessages lets
    // any answer that was posted arrive before the block is freed.
    SendMessage(server, WM_DDE_EXECUTE, WPARAM(client), PackDDElParam(WM_DDE_EXECUTE, 0, UINT_PTR(block)));
    platform::testing::ProcessMessages();
    GlobalFree(block);
    EXPECT_EQ(g_received.size(), 1u) << commands;
    // 0xFFFF stays when no answer came, so a missing ACK also fails the status check.
    WORD status = 0xFFFF;
    for (const Received& r : g_received) {
      UINT_PTR low = 0, high = 0;
      UnpackDDElParam(WM_DDE_ACK, r.lParam, &low, &high);
      EXPECT_EQ(r.message, WM_DDE_ACK);
      EXPECT_EQ(r.from, server);
      EXPECT_EQ(high, UINT_PTR(block)) << "the answer names the block";
      status = WORD(low);
    }
    g_received.clear();
    return status;
  }
  // Creates a placeholder script under drive C: and returns its host path.
  std::string Program(const std::string& relative) {
    const std::string path = tree.Path("c/" + relative);
    WriteText(path, "#!/bin/sh\n");
    return path;
  }
  std::string Applications(const std::string& name = {}) { return tree.Path("data/applications/" + name); }
  std::string Directories(const std::string& name = {}) { return tree.Path("data/desktop-directories/" + name); }
  std::string Menus(const std::string& name = {}) { return tree.Path("config/menus/applications-merged/" + name); }

  ScratchTree tree;
  EnvSetting data, config, driveC, switchedOn;
  HWND client = nullptr;
};

// The values of a desktop entry's keys.
std::string Value(const std::string& file, const std::string& key) {
  const std::string text = ReadText(file);
  // Searching for "\n" + key + "=" matches whole keys only. "Name" does not match "GenericName=",
  // and the first line of the file is never taken as a key.
  const std::size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return "<none>";
  // Skips the newline, the key and '='. When the last line has no newline, find gives npos and
  // substr takes the rest of the text.
  const std::size_t start = at + key.size() + 2;
  return text.substr(start, text.find('\n', start) - start);
}

// The arguments an Exec value stands for: the string escapes undone, then
// the quoting, then "%%".
std::vector<std::string> ExecArguments(const std::string& value) {
  std::string unescaped;
  // A backslash makes the next character literal; a lone backslash at the end is kept as it is.
  for (std::size_t i = 0; i < value.size(); ++i) unescaped += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
  std::vector<std::string> arguments;
  // Only text inside quotes is collected. Within it, a backslash or '%' skips to the next
  // character, so "%%" yields "%" and "\"" yields a quote.
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    if (unescaped[i] != '"') continue;
    std::string argument;
    for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
      if (unescaped[i] == '\\') ++i;
      else if (unescaped[i] == '%') ++i;  // "%%"
      argument += unescaped[i];
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// desktop-file-validate's verdict: empty when it finds nothing to say.
std::string Validate(const std::string& file) {
  const std::string command = "desktop-file-validate '" + file + "' 2>&1";
  std::string said;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return "cannot run desktop-file-validate";
  char line[512];
  while (std::fgets(line, sizeof line, p)) said += line;
  const int status = pclose(p);
  // Exit status 127 is the shell's code for a command it cannot find.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "desktop-file-validate is not installed (tools/install-deps)";
  // Empty only on exit 0 with no output. Anything else returns what was printed plus the raw wait
  // status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && said.empty() ? std::string() : said + " (status " + std::to_string(status) + ")";
}

// The one server is a hidden top-level window, found again under any letter case. Other
// application or topic names get no answer.
TEST_F(ProgramManager, AnswersProgmanWithAtomsOfItsOwnAndLeavesNoneBehind) {
  const std::vector<HWND> servers = Initiate();
  ASSERT_EQ(servers.size(), 1u);
  EXPECT_FALSE(IsWindowVisible(servers[0])) << "a hidden window";
  EXPECT_EQ(GetParent(servers[0]), nullptr) << "a top-level window, which the broadcast reaches";
  EXPECT_EQ(Initiate("progman", "Progman"), servers) << "names without regard to case, and the same server again";
  EXPECT_TRUE(Initiate("OTHER", "PROGMAN").empty());
  EXPECT_TRUE(Initiate("PROGMAN", "Groups").empty());
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0) << "every atom deleted";
}

// Group and item names become file names: lowercased, runs of other characters turned into one
// '-', and "daxel-" in front. "Daxel V 1.1" gives "daxel-daxel-v-1-1", and the item adds
// "-daxel-v1-1". The drive folders hold blanks, $, backquotes, %, quotes and backslashes, which
// the Exec value must escape.
TEST_F(ProgramManager, GroupsAndItemsBecomeMenuFilesThatTheDesktopAccepts) {
  // The host folder of drive C: with what a desktop entry must escape.
  for (const char* folder : {"plain", "with blanks", "$HOME and `x`", "100% \"quoted\" back\\slash"}) {
    SCOPED_TRACE(folder);
    // Scoped to this pass, so each folder takes over drive C: in turn.
    EnvSetting drive("DAXEL_DRIVE_C", tree.Path(folder));
    const std::string program = tree.Path(std::string(folder) + "/WinDaxel/daxel.exe");
    WriteText(program, "#!/bin/sh\n");
    const HWND server = Connect();
    EXPECT_EQ(Execute(server, "[CreateGroup(Daxel V 1.1)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[AddItem(C:\\WinDaxel\\daxel.exe,Daxel v1.1)]"), DDE_FACK);

    const std::string entry = Applications("daxel-daxel-v-1-1-daxel-v1-1.desktop");
    const std::string directory = Directories("daxel-daxel-v-1-1.directory");
    EXPECT_EQ(Value(entry, "Name"), "Daxel v1.1");
    EXPECT_EQ(ExecArguments(Value(entry, "Exec")), std::vector<std::string>{program});
    EXPECT_EQ(Value(entry, "Categories"), "Graphics;3DGraphics;");
    EXPECT_EQ(Value(directory, "Name"), "Daxel V 1.1");
    EXPECT_EQ(Validate(entry), "");
    EXPECT_EQ(Validate(directory), "");
    const std::string menu = ReadText(Menus("daxel-daxel-v-1-1.menu"));
    EXPECT_NE(menu.find("<Name>Daxel V 1.1</Name>"), std::string::npos) << menu;
    EXPECT_NE(menu.find("<Directory>daxel-daxel-v-1-1.directory</Directory>"), std::string::npos) << menu;
    EXPECT_NE(menu.find("<Filename>daxel-daxel-v-1-1-daxel-v1-1.desktop</Filename>"), std::string::npos) << menu;
  }
}

// One block holds three commands, with a leading blank, a newline and a lower-case name. Quotes
// protect the commas and parentheses. "Tools, (2)" gives "tools-2". The viewer line has no comma,
// so it is all command line, and the title falls back to "viewer".
TEST_F(ProgramManager, RunsSeveralCommandsWithQuotedAndDefaultArguments) {
  const std::string tool = Program("Tools/my, tool.exe");
  const std::string viewer = Program("Tools/viewer.exe");
  const HWND server = Connect();
  EXPECT_EQ(Execute(server,
                    " [CreateGroup(\"Tools, (2)\")]\n[AddItem( \"C:\\Tools\\my, tool.exe\" , \"Tool (one)\" )]"
                    "[additem(C:\\Tools\\viewer.exe C:\\x.3d plain)]"),
            DDE_FACK);
  const std::string one = Applications("daxel-tools-2-tool-one.desktop");
  EXPECT_EQ(Value(one, "Name"), "Tool (one)");
  EXPECT_EQ(ExecArguments(Value(one, "Exec")), std::vector<std::string>{tool}) << "a path with a comma, quoted";
  // The Path key is the host folder that holds the program.
  EXPECT_EQ(Value(one, "Path"), tree.Path("c/Tools"));
  const std::string two = Applications("daxel-tools-2-viewer.desktop");
  EXPECT_EQ(Value(two, "Name"), "viewer") << "the program's name when the title is left out";
  EXPECT_EQ(ExecArguments(Value(two, "Exec")), (std::vector<std::string>{viewer, "C:\\x.3d", "plain"}));
  EXPECT_EQ(Validate(one), "");
  EXPECT_EQ(Validate(two), "");
  const std::string menu = ReadText(Menus("daxel-tools-2.menu"));
  EXPECT_NE(menu.find("daxel-tools-2-tool-one.desktop"), std::string::npos);
  EXPECT_NE(menu.find("daxel-tools-2-viewer.desktop"), std::string::npos);
}

// Each failing block must get a negative ACK and create neither the data nor the config folder.
TEST_F(ProgramManager, AFailingCommandGetsANegativeAcknowledgement) {
  Program("WinDaxel/daxel.exe");
  const char* failing[] = {
      "[AddItem(C:\\WinDaxel\\daxel.exe,Daxel v1.1)]",  // no group yet
      "[ShowGroup(Daxel V 1.1,1)]",                     // a command it does not know
      "CreateGroup(Daxel V 1.1)",                       // no brackets
      "[CreateGroup(Daxel V 1.1]",                      // no closing parenthesis
      "[CreateGroup(\"Daxel V 1.1)]",                   // no closing quote
      "[CreateGroup()]",                                // no name
      "",
  };
  const HWND server = Connect();
  for (const char* commands : failing) {
    SCOPED_TRACE(commands);
    EXPECT_EQ(Execute(server, commands) & DDE_FACK, 0);
  }
  EXPECT_FALSE(fs::exists(tree.Path("data"))) << "nothing written";
  EXPECT_FALSE(fs::exists(tree.Path("config")));
  // The commands before a failing one stay done.
  EXPECT_EQ(Execute(server, "[CreateGroup(Daxel V 1.1)][Reload()]") & DDE_FACK, 0);
  EXPECT_TRUE(fs::exists(Directories("daxel-daxel-v-1-1.directory")));
}

// A desktop file not marked as the server's own sits where the Ray Tracer item would go. That
// AddItem fails and the file is left as it was. Installing twice lists the Daxel entry once.
TEST_F(ProgramManager, ReplacesOnlyEntriesItMarkedAsItsOwn) {
  Program("WinDaxel/daxel.exe");
  Program("WinDaxel/trace.exe");
  const std::string foreign = Applications("daxel-daxel-v-1-1-ray-tracer.desktop");
  WriteText(foreign, "[Desktop Entry]\nType=Application\nName=Someone else's\nExec=true\n");
  const HWND server = Connect();
  for (int install = 0; install < 2; ++install) {
    EXPECT_EQ(Execute(server, "[CreateGroup(Daxel V 1.1)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[AddItem(C:\\WinDaxel\\daxel.exe,Daxel v1.1)]"), DDE_FACK);
    EXPECT_EQ(Execute(server, "[AddItem(C:\\WinDaxel\\trace.exe,Ray Tracer)]") & DDE_FACK, 0);
  }
  EXPECT_EQ(Value(foreign, "Name"), "Someone else's");
  const std::string menu = ReadText(Menus("daxel-daxel-v-1-1.menu"));
  EXPECT_EQ(menu.find("daxel-v1-1.desktop"), menu.rfind("daxel-v1-1.desktop")) << "listed once after two installs";
  EXPECT_EQ(menu.find("ray-tracer"), std::string::npos);
  // A foreign menu file of the group's name stops the group.
  WriteText(Menus("daxel-other.menu"), "<Menu><Name>Applications</Name></Menu>\n");
  EXPECT_EQ(Execute(server, "[CreateGroup(Other)]") & DDE_FACK, 0);
  EXPECT_EQ(ReadText(Menus("daxel-other.menu")), "<Menu><Name>Applications</Name></Menu>\n");
}

TEST_F(ProgramManager, AnswersATerminateWhileTheClientPeeks) {
  const HWND server = Connect();
  PostMessage(server, WM_DDE_TERMINATE, WPARAM(client), 0);
  const DWORD start = GetTickCount();
  MSG msg{};
  bool answered = false;
  while (!answered && GetTickCount() - start < 3000)
    answered = PeekMessage(&msg, client, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE);
  EXPECT_TRUE(answered);
  EXPECT_EQ(reinterpret_cast<HWND>(msg.wParam), server);
  EXPECT_LT(GetTickCount() - start, 5u) << "at the first peek";
  // The conversation is over: a command now fails, and a second terminate
  // gets no answer.
  EXPECT_EQ(Execute(server, "[CreateGroup(Late)]") & DDE_FACK, 0);
  PostMessage(server, WM_DDE_TERMINATE, WPARAM(client), 0);
  platform::testing::ProcessMessages();
  EXPECT_TRUE(g_received.empty());
}

// "off" in the environment silences the server, and EnableProgramManager(true) overrides it. false
// closes a server that is already running, and nullopt goes back to the environment, which the
// fixture left unset.
TEST_F(ProgramManager, TheSwitchKeepsItFromAnswering) {
  {
    EnvSetting off("DAXEL_PROGRAM_MANAGER", "off");
    EXPECT_TRUE(Initiate().empty());
    platform::EnableProgramManager(true);
    EXPECT_EQ(Initiate().size(), 1u) << "the test hook overrides the environment";
  }
  platform::EnableProgramManager(false);
  EXPECT_TRUE(Initiate().empty()) << "a running server closes when switched off";
  platform::EnableProgramManager(std::nullopt);
  EXPECT_EQ(Initiate().size(), 1u);
}

}  // namespace
