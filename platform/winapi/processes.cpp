// WinExec on posix_spawn: argument vectors, the program lookup, the
// readiness hand-off and a reaper thread per started program.
#include "winapi/processes.h"

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "winapi/dos_paths.h"
#include "winapi/ready_signal.h"

extern char** environ;

namespace platform {

namespace {

constexpr auto kReadyTimeout = std::chrono::seconds(30);
// The descriptor number under which a started program finds its pipe.
constexpr int kChildReadyFd = 3;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's name without its folder and without ".exe".
std::string Stem(std::string_view program) {
  std::string name = PlainName(program);
  if (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".exe") name.resize(name.size() - 4);
  return name;
}

// The section names of an ELF file's section headers, read with pread.
template <typename Header, typename Section>
bool HasSection(int fd, const Header& h, std::string_view wanted) {
  if (h.e_shentsize != sizeof(Section) || h.e_shnum == 0 || h.e_shnum > 4096 || h.e_shstrndx >= h.e_shnum)
    return false;
  std::vector<Section> sections(h.e_shnum);
  const auto bytes = ssize_t(sizeof(Section) * sections.size());
  if (::pread(fd, sections.data(), std::size_t(bytes), off_t(h.e_shoff)) != bytes) return false;
  const Section& names = sections[h.e_shstrndx];
  if (names.sh_size == 0 || names.sh_size > (1u << 20)) return false;
  std::string table(std::size_t(names.sh_size), '\0');
  if (::pread(fd, table.data(), table.size(), off_t(names.sh_offset)) != ssize_t(table.size())) return false;
  table.push_back('\0');
  for (const Section& s : sections)
    if (s.sh_name < table.size() - 1 && std::string_view(table.c_str() + s.sh_name) == wanted) return true;
  return false;
}

bool IsSuiteName(std::string_view stem) {
  static constexpr std::string_view kSuite[] = {"daxel", "trace", "render", "glimpse", "walker", "installer"};
  const std::string lower = Lower(stem);
  for (std::string_view name : kSuite)
    if (lower == name) return true;
  return false;
}

std::string FindOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

bool LooksLikeDosPath(std::string_view text) {
  if (text.empty() || text[0] == '/') return false;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])))
    return text.size() == 2 || IsSeparator(text[2]);
  return text.find('\\') != std::string_view::npos;
}

std::string TranslateArgument(std::string_view arg) {
  if (arg.size() > 2 && (arg[0] == '+' || arg[0] == '-') && std::isalpha(static_cast<unsigned char>(arg[1])) &&
      LooksLikeDosPath(arg.substr(2)))
    return std::string(arg.substr(0, 2)) + HostPath(arg.substr(2));
  if (LooksLikeDosPath(arg)) return HostPath(arg);
  return std::string(arg);
}

// ---- started programs ------------------------------------------------------

struct StartedProgram {
  pid_t pid = 0;
  std::atomic<int> status{0};  // set before running goes false
  std::atomic<bool> running{true};
};

// Ended programs whose statuses are kept.
constexpr std::size_t kEndedKept = 64;

struct ProgramTable {
  std::mutex lock;
  std::map<UINT, std::shared_ptr<StartedProgram>> programs;
  UINT next = 0x100;  // instance numbers stay above 32
};

ProgramTable& Table() {
  static ProgramTable table;
  return table;
}

// Waits for the program's end so that it never lingers as a zombie.  The
// end is recorded before the process is reaped, so that once it is gone
// from the system the table never says it still runs.
void Reap(std::shared_ptr<StartedProgram> program) {
  std::thread([program] {
    siginfo_t info{};
    int result;
    while ((result = ::waitid(P_PID, program->pid, &info, WEXITED | WNOWAIT)) < 0 && errno == EINTR) {
    }
    if (result < 0) program->status = 127;
    else if (info.si_code == CLD_EXITED) program->status = info.si_status;
    else program->status = 128 + info.si_status;
    program->running = false;
    while (::waitpid(program->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// A descriptor at 10 or above, so that it never sits where the started
// program expects its own.
int HighDescriptor(int fd) {
  if (fd < 0 || fd >= 10) return fd;
  const int high = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
  ::close(fd);
  return high;
}

UINT StartError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return 2;
    case EACCES:
    case EPERM: return 5;
    case ENOEXEC: return 11;
    default: return 0;
  }
}

// Until the program's byte or end, or the timeout.
void WaitUntilReady(int ready_fd, const StartedProgram& program) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + kReadyTimeout;
  while (program.running) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    // Short slices: the pipe also stays open when the program handed it on
    // to a program of its own before it ended.
    pollfd p{ready_fd, POLLIN, 0};
    const int n = ::poll(&p, 1, int(std::min<long long>(left, 20)));
    if (n > 0) return;  // the byte, or the pipe's end
    if (n < 0 && errno != EINTR) return;
  }
}

}  // namespace

std::string SuiteProgramFolder() {
  if (const char* folder = std::getenv("DAXEL_PROGRAM_DIR"); folder && *folder) return folder;
  return RunningProgramFolder();
}

std::string RunningProgramFolder() {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  std::string path(self, std::size_t(n));
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsSuiteProgram(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char ident[EI_NIDENT] = {};
  bool marked = false;
  if (::pread(fd, ident, sizeof ident, 0) == ssize_t(sizeof ident) && std::memcmp(ident, ELFMAG, SELFMAG) == 0) {
    if (ident[EI_CLASS] == ELFCLASS64) {
      Elf64_Ehdr h;
      if (::pread(fd, &h, sizeof h, 0) == ssize_t(sizeof h))
        marked = HasSection<Elf64_Ehdr, Elf64_Shdr>(fd, h, kSuiteMarkSection);
    } else if (ident[EI_CLASS] == ELFCLASS32) {
      Elf32_Ehdr h;
      if (::pread(fd, &h, sizeof h, 0) == ssize_t(sizeof h))
        marked = HasSection<Elf32_Ehdr, Elf32_Shdr>(fd, h, kSuiteMarkSection);
    }
  }
  ::close(fd);
  return marked;
}

CommandPlan PlanCommand(std::string_view command_line, bool past_named_program) {
  CommandPlan plan;
  const std::vector<std::string_view> words = Words(command_line);
  if (words.empty()) return plan;
  const std::string_view first = words[0];
  const std::string stem = Stem(first);

  if (std::string host = HostPath(first); !past_named_program && IsExecutableFile(host)) {
    plan.program = std::move(host);
    plan.named = true;
  } else if (IsSuiteName(stem)) {
    // Built programs are named "trace", installed ones "trace.exe".
    for (const char* suffix : {"", ".exe"}) {
      std::string own = SuiteProgramFolder() + "/" + Lower(stem) + suffix;
      if (IsExecutableFile(own)) {
        plan.program = std::move(own);
        break;
      }
    }
  } else {
    plan.program = FindOnPath(stem);
    if (plan.program.empty() && Lower(stem) != stem) plan.program = FindOnPath(Lower(stem));
  }

  // Whatever its name, a program is the suite's only when it carries the
  // suite's mark: a script or another program where a suite program is
  // looked for never signals, and must not hold its starter.
  plan.suite = !plan.program.empty() && IsSuiteProgram(plan.program);
  plan.argv.push_back(plan.program.empty() ? std::string(first) : plan.program);
  for (std::size_t i = 1; i < words.size(); ++i) plan.argv.push_back(TranslateArgument(words[i]));
  return plan;
}

bool ProgramIsRunning(UINT instance) {
  ProgramTable& table = Table();
  std::lock_guard guard(table.lock);
  const auto it = table.programs.find(instance);
  return it != table.programs.end() && it->second->running;
}

std::optional<int> ProgramExitStatus(UINT instance) {
  ProgramTable& table = Table();
  std::lock_guard guard(table.lock);
  const auto it = table.programs.find(instance);
  if (it == table.programs.end() || it->second->running) return std::nullopt;
  return it->second->status.load();
}

namespace {

// Starts a planned program: its instance number, or 0 with error set to the
// host's error number.
UINT Start(const CommandPlan& plan, const std::string& folder, int& error) {
  // Step 1: the argument vector and the environment, without any readiness
  // pipe of our own starter.
  std::vector<char*> argv;
  for (const std::string& arg : plan.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const std::string ready_prefix = std::string(kReadyFdVariable) + "=";
  const std::string ready_entry = ready_prefix + std::to_string(kChildReadyFd);
  std::vector<char*> envp;
  for (char** e = environ; e && *e; ++e)
    if (std::string_view(*e).substr(0, ready_prefix.size()) != ready_prefix) envp.push_back(*e);

  // Step 2: the readiness pipe for a program of the suite.
  int ready[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (plan.suite) {
    if (::pipe2(ready, O_CLOEXEC) != 0) {
      error = errno;
      posix_spawn_file_actions_destroy(&actions);
      return 0;
    }
    ready[0] = HighDescriptor(ready[0]);
    ready[1] = HighDescriptor(ready[1]);
    if (ready[0] < 0 || ready[1] < 0) {
      if (ready[0] >= 0) ::close(ready[0]);
      if (ready[1] >= 0) ::close(ready[1]);
      error = EMFILE;
      posix_spawn_file_actions_destroy(&actions);
      return 0;
    }
    posix_spawn_file_actions_adddup2(&actions, ready[1], kChildReadyFd);
    envp.push_back(const_cast<char*>(ready_entry.c_str()));
  }
  envp.push_back(nullptr);

  // Step 3: a session of its own (no terminal signals of ours reach it), no
  // blocked signals, and the usual default actions.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  error = posix_spawn(&pid, plan.program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (ready[1] >= 0) ::close(ready[1]);
  if (error != 0) {
    if (ready[0] >= 0) ::close(ready[0]);
    return 0;
  }

  // Step 4: reap it whenever it ends; wait for a program of the suite to be
  // ready.
  auto program = std::make_shared<StartedProgram>();
  program->pid = pid;
  Reap(program);
  if (ready[0] >= 0) {
    WaitUntilReady(ready[0], *program);
    ::close(ready[0]);
  }

  ProgramTable& table = Table();
  std::lock_guard guard(table.lock);
  // The oldest ended programs go (instance numbers grow with age).
  std::size_t ended = 0;
  for (const auto& entry : table.programs) ended += !entry.second->running;
  for (auto it = table.programs.begin(); ended > kEndedKept && it != table.programs.end();) {
    if (it->second->running) {
      ++it;
    } else {
      it = table.programs.erase(it);
      --ended;
    }
  }
  const UINT instance = table.next++;
  if (table.next == 0) table.next = 0x100;
  table.programs[instance] = std::move(program);
  return instance;
}

}  // namespace
}  // namespace platform

UINT WinExec(LPCSTR command_line, UINT show_command) { return platform::WinExecIn(command_line, {}, show_command); }

UINT platform::WinExecIn(LPCSTR command_line, std::string_view working_folder, UINT /*show_command*/) {
  using namespace platform;
  const std::string_view line = command_line ? command_line : "";
  const CommandPlan plan = PlanCommand(line);
  if (plan.program.empty()) return 2;
  const std::string folder = working_folder.empty() ? std::string() : HostPath(working_folder);
  int error = 0;
  UINT instance = Start(plan, folder, error);
  // A DOS program at the named path (a drive on a FAT disk marks every file
  // executable) is no program of this machine: look further, as for a
  // missing one.
  if (instance == 0 && error == ENOEXEC && plan.named) {
    const CommandPlan further = PlanCommand(line, true);
    if (!further.program.empty()) {
      int further_error = 0;
      instance = Start(further, folder, further_error);
      if (instance == 0) error = further_error;
    }
  }
  return instance != 0 ? instance : StartError(error);
}
