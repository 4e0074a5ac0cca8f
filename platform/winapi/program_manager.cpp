// The built-in Program Manager: its hidden window, the DDE conversations
// and the commands they execute.
#include "winapi/program_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "winapi/dde.h"
#include "winapi/dos_paths.h"
#include "winapi/atoms.h"
#include "winapi/global_memory.h"
#include "winapi/messages.h"
#include "winapi/other_tasks.h"
#include "winapi/program_manager_menu.h"
#include "winapi/resources.h"
#include "winapi/text_case.h"
#include "winapi/window.h"

namespace platform {

namespace {

// The name an initiate's application and topic atoms are compared with, and the name of both atoms
// the server answers with.
constexpr char kServiceName[] = "PROGMAN";
constexpr char kClassName[] = "DaxelProgman";

// One open DDE conversation, found by its client's window; group stays empty until a CreateGroup
// in this conversation succeeds, and AddItem writes into it.
struct Conversation {
  HWND client;
  std::string group;  // the current group; empty before CreateGroup
};

// The one server state, reached through TheService: window is null while no server runs,
// conversations holds at most one entry per client (Initiate never adds a second), and enabled,
// when set, wins over the environment switch.
struct Service {
  HWND window = nullptr;
  std::vector<Conversation> conversations;
  std::optional<bool> enabled;
};

// A function-local static is built on first use, so it is ready whatever order other static
// objects are set up in.
Service& TheService() {
  static Service service;
  return service;
}

// Returns a pointer into the vector, which stops being valid when the vector grows or loses
// elements, so callers look the conversation up again after anything that may change the list.
Conversation* ConversationWith(HWND client) {
  for (Conversation& c : TheService().conversations)
    if (c.client == client) return &c;
  return nullptr;
}

// ---- The commands ---------------------------------------------------------

struct Command {
  // As written; Run compares it without regard to case.
  std::string name;
  // Already unquoted and trimmed; an argument may be an empty string.
  std::vector<std::string> arguments;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "[name(argument, ...)]" one after the other; false for anything else.
bool Parse(std::string_view text, std::vector<Command>& commands) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  // Each pass reads one bracketed command, with blanks skipped between and around commands, so
  // "[A] [B]" gives two commands.
  for (skipBlanks(); i < text.size(); skipBlanks()) {
    if (text[i++] != '[') return false;
    skipBlanks();
    Command command;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) command.name += text[i++];
    if (command.name.empty()) return false;
    skipBlanks();
    if (i < text.size() && text[i] == '(') {
      ++i;
      for (;;) {
        skipBlanks();
        std::string argument;
        // A quoted argument ends at the next double quote, since nothing escapes a quote inside
        // it; anything but blanks after it must then be ',' or ')'.
        if (i < text.size() && text[i] == '"') {
          const std::size_t end = text.find('"', i + 1);
          if (end == std::string_view::npos) return false;
          argument = std::string(text.substr(i + 1, end - i - 1));
          i = end + 1;
          skipBlanks();
        } else {
          while (i < text.size() && text[i] != ',' && text[i] != ')') argument += text[i++];
          while (!argument.empty() && IsBlank(argument.back())) argument.pop_back();
        }
        // An empty list "()" still gives one empty argument, and "(a,)" gives "a" and "".
        command.arguments.push_back(std::move(argument));
        // Text that ends inside the parentheses fails the whole parse.
        if (i >= text.size()) return false;
        if (text[i++] == ')') break;
        if (text[i - 1] != ',') return false;
      }
      skipBlanks();
    }
    if (i >= text.size() || text[i++] != ']') return false;
    commands.push_back(std::move(command));
  }
  // A blank text parses to no commands and fails. A false return may leave the commands before the
  // bad one in the vector, but Execute runs none of them because done is already false.
  return !commands.empty();
}

// A missing argument reads as empty, so optional trailing arguments need no count checks.
std::string Argument(const Command& command, std::size_t index) {
  return index < command.arguments.size() ? command.arguments[index] : std::string();
}

// Turns the programs' form of a path into a host path, makes it absolute against the current
// directory and resolves "." and ".." lexically; empty when absolute fails.
std::string AbsoluteHostPath(std::string_view path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(HostPath(path), error);
  return error ? std::string() : absolute.lexically_normal().string();
}

// stat follows symbolic links, so a link to a regular file counts as a file.
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AddItem(const Conversation& conversation, const Command& command) {
  const std::string line = Argument(command, 0);
  // Fails when the conversation has no current group yet.
  if (conversation.group.empty() || line.empty()) return false;
  winapi::Item item;
  item.group = conversation.group;
  // The whole line when it names a file (a path with blanks), else its
  // first word and the words after it.
  item.program = AbsoluteHostPath(line);
  // A line such as "prog.exe -f" names no file as a whole, so it is split at spaces into the
  // program "prog.exe" and the argument "-f". Only spaces split, and runs of them give no empty
  // words.
  if (!IsFile(item.program)) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      // find gives npos when no space follows; clamping it to the size lets the last word run to
      // the end.
      const std::size_t end = std::min(line.find(' ', i), line.size());
      if (end > i) words.push_back(line.substr(i, end - i));
      i = end;
    }
    if (words.empty()) return false;
    item.program = AbsoluteHostPath(words[0]);
    item.arguments.assign(words.begin() + 1, words.end());
  }
  // Empty when AbsoluteHostPath failed on the program's path.
  if (item.program.empty()) return false;
  // Index 6 is the working directory, after title, icon, icon index, x and y.
  const std::string directory = Argument(command, 6);
  item.folder = directory.empty() ? std::filesystem::path(item.program).parent_path().string()
                                  : AbsoluteHostPath(directory);
  item.title = Argument(command, 1);
  // stem drops only the last extension: "/a/daxel.exe" gives "daxel".
  if (item.title.empty()) item.title = std::filesystem::path(item.program).stem().string();
  return winapi::WriteItem(item);
}

bool Run(Conversation& conversation, const Command& command) {
  // The current group changes only after its files are written, so a failed CreateGroup keeps the
  // earlier group.
  if (SameNoCase(command.name, "CreateGroup")) {
    const std::string group = Argument(command, 0);
    if (group.empty() || !winapi::WriteGroup(group)) return false;
    conversation.group = group;
    return true;
  }
  if (SameNoCase(command.name, "AddItem")) return AddItem(conversation, command);
  return false;
}

// ---- The conversations ----------------------------------------------------

bool NamesService(ATOM atom) {
  // A zero atom matches any name.
  if (atom == 0) return true;  // any application, any topic
  // Zeroed first, so the buffer holds an empty name if the lookup writes nothing.
  char name[64] = {};
  GlobalGetAtomName(atom, name, sizeof name);
  return SameNoCase(name, kServiceName);
}

void Initiate(HWND self, HWND client, ATOM application, ATOM topic) {
  // The server's own broadcasts and initiates for other services go unanswered.
  if (!client || client == self || !NamesService(application) || !NamesService(topic)) return;
  // A client that initiates again keeps its conversation and its current group.
  if (!ConversationWith(client)) TheService().conversations.push_back({client, {}});
  // The acknowledgement is sent, not posted, so the client has it before its initiate returns;
  // each call adds two fresh references to the atom.
  SendMessage(client, WM_DDE_ACK, WPARAM(self), MAKELPARAM(GlobalAddAtom(kServiceName), GlobalAddAtom(kServiceName)));
}

void Execute(HWND self, HWND client, LPARAM lParam) {
  UINT_PTR unused = 0, handle = 0;
  UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &handle);
  // Only the packed lParam is freed here; the command block's handle goes back to the client in
  // the acknowledgement.
  FreeDDElParam(WM_DDE_EXECUTE, lParam);
  const HGLOBAL block = reinterpret_cast<HGLOBAL>(handle);
  bool done = false;
  if (ConversationWith(client)) {
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
      // strnlen is bounded by the block's size, so a block with no terminator is read only up to
      // that size.
      const std::string commands(text, strnlen(text, GlobalSize(block)));
      GlobalUnlock(block);
      std::vector<Command> parsed;
      done = Parse(commands, parsed);
      for (const Command& command : parsed) {
        // A command may take the conversation's place in the list away.
        Conversation* c = ConversationWith(client);
        if (!done || !c) break;
        done = Run(*c, command);
      }
    }
  }
  // done stays false when the client has no conversation, the block cannot be locked, the parse
  // fails or a command fails.
  PostMessage(client, WM_DDE_ACK, WPARAM(self), PackDDElParam(WM_DDE_ACK, done ? DDE_FACK : 0, handle));
}

void Terminate(HWND self, HWND client) {
  std::vector<Conversation>& all = TheService().conversations;
  const auto before = all.size();
  // The number of elements before and after tells whether the client had a conversation.
  std::erase_if(all, [client](const Conversation& c) { return c.client == client; });
  // Only a conversation still open is answered: a terminate that answers
  // the server's own would otherwise bounce back and forth.
  if (all.size() != before && IsWindow(client)) PostMessage(client, WM_DDE_TERMINATE, WPARAM(self), 0);
}

LRESULT ServiceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // For all three DDE messages handled here, wParam is the sending window.
  const HWND client = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_DDE_INITIATE: Initiate(hwnd, client, LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_DDE_EXECUTE: Execute(hwnd, client, lParam); return 0;
    case WM_DDE_TERMINATE: Terminate(hwnd, client); return 0;
    case WM_NCDESTROY:
      // Undoes the SetOtherTaskWindow(..., true) of StartDdeServers.
      winapi::SetOtherTaskWindow(hwnd, false);
      // A window that is no longer the current server leaves the state alone.
      if (TheService().window == hwnd) {
        TheService().window = nullptr;
        TheService().conversations.clear();
      }
      break;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool SwitchedOffInEnvironment() {
  // Unset means on. Any value other than the four listed keeps the server on, and these are
  // matched without case, so "OFF" also switches it off.
  const char* value = std::getenv("DAXEL_PROGRAM_MANAGER");
  if (!value) return false;
  for (const char* off : {"off", "0", "no", "false"})
    if (SameNoCase(value, off)) return true;
  return false;
}

}  // namespace

void EnableProgramManager(std::optional<bool> on) { TheService().enabled = on; }

bool ProgramManagerEnabled() {
  const Service& service = TheService();
  // An explicit setting wins; only without one is the environment read, on every call.
  return service.enabled ? *service.enabled : !SwitchedOffInEnvironment();
}

namespace winapi {

void StartDdeServers() {
  Service& service = TheService();
  // Forgets a window destroyed elsewhere, so a new one can be made.
  if (service.window && !IsWindow(service.window)) service.window = nullptr;
  if (!ProgramManagerEnabled()) {
    // Destruction reaches WM_NCDESTROY, where ServiceProc clears the window and the conversations.
    if (service.window) DestroyWindow(service.window);
    return;
  }
  if (service.window) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = ServiceProc;
  wc.hInstance = ProgramInstance();
  wc.lpszClassName = kClassName;
  RegisterClass(&wc);  // a second registration fails and changes nothing
  // Zero size and never shown here; it exists only to receive DDE messages.
  service.window = CreateWindow(kClassName, "Program Manager", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ProgramInstance(), nullptr);
  SetOtherTaskWindow(service.window, true);
}

}  // namespace winapi
}  // namespace platform
