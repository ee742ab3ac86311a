#include "process_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "program_search.h"

extern char** environ;

namespace zemlo {

namespace {

// The error codes of a start, as the suite's callers know them.
int startErrorCode(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kProgramNotFound;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
    case E2BIG:
      return 8;
    case ENOEXEC:
      return 11;
    default:
      return 1;
  }
}

// The signals the terminal sends to the whole foreground job: Ctrl+C,
// Ctrl+\, Ctrl+Z, and the stops of a background read or write.
constexpr int kJobSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
constexpr size_t kJobSignalCount = sizeof(kJobSignals) / sizeof(kJobSignals[0]);

// Ignores the job signals for its lifetime and restores them after. While
// a child runs, a key meant for it (Ctrl+Z included) neither ends nor stops
// this process, so the till is never handed to the shell that started it.
class JobSignalsIgnored {
 public:
  JobSignalsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (size_t i = 0; i < kJobSignalCount; ++i) sigaction(kJobSignals[i], &ignore, &saved_[i]);
  }
  ~JobSignalsIgnored() {
    for (size_t i = 0; i < kJobSignalCount; ++i) sigaction(kJobSignals[i], &saved_[i], nullptr);
  }
  JobSignalsIgnored(const JobSignalsIgnored&) = delete;
  JobSignalsIgnored& operator=(const JobSignalsIgnored&) = delete;

 private:
  struct sigaction saved_[kJobSignalCount] {};
};

// Spawn attributes giving the child an empty signal mask and the default
// handling of the job signals but Ctrl+Z's: SIGTSTP stays ignored, so a
// child cannot be stopped from the keyboard either (programs that stop
// themselves on Ctrl+Z, such as less, keep it ignored).
class ChildSignals {
 public:
  ChildSignals() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : kJobSignals)
      if (signal != SIGTSTP) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    sigset_t noMask;
    sigemptyset(&noMask);
    posix_spawnattr_setsigmask(&attributes_, &noMask);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~ChildSignals() { posix_spawnattr_destroy(&attributes_); }
  ChildSignals(const ChildSignals&) = delete;
  ChildSignals& operator=(const ChildSignals&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// The child's starting directory, when it has one of its own.
class ChildFiles {
 public:
  explicit ChildFiles(const std::filesystem::path& directory) {
    posix_spawn_file_actions_init(&actions_);
    if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
  }
  ~ChildFiles() { posix_spawn_file_actions_destroy(&actions_); }
  ChildFiles(const ChildFiles&) = delete;
  ChildFiles& operator=(const ChildFiles&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// Waits until the child has ended. A child that stops (Ctrl+Z in a program
// that stops itself, or a SIGSTOP from elsewhere) would leave the till
// waiting for ever; it is continued at once, and redraws its own screen.
void waitFor(pid_t child) {
  for (;;) {
    int status = 0;
    const pid_t waited = waitpid(child, &status, WUNTRACED);
    if (waited < 0 && errno == EINTR) continue;
    if (waited < 0 || WIFEXITED(status) || WIFSIGNALED(status)) return;
    if (WIFSTOPPED(status)) kill(child, SIGCONT);
  }
}

// This process's environment with the settings added; a setting replaces
// one of the same name.
std::vector<char*> childEnvironment(const std::vector<std::string>& settings) {
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view inherited = *entry;
    const size_t equals = inherited.find('=');
    const std::string_view name = inherited.substr(0, equals == std::string_view::npos ? 0 : equals + 1);
    const bool replaced = !name.empty() && std::ranges::any_of(settings, [&](const std::string& setting) {
      return setting.starts_with(name);
    });
    if (!replaced) environment.push_back(*entry);
  }
  for (const std::string& setting : settings) environment.push_back(const_cast<char*>(setting.c_str()));
  environment.push_back(nullptr);
  return environment;
}

}  // namespace

int spawnAndWait(const ChildCommand& command) {
  const std::vector<std::string>& argv = command.argv;
  if (argv.empty()) return kProgramNotFound;
  std::vector<char*> arguments;
  for (const std::string& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> environment = childEnvironment(command.environment);

  JobSignalsIgnored ignored;
  ChildSignals signals;
  ChildFiles files(command.workingDirectory);
  pid_t child = 0;
  int error =
      posix_spawn(&child, arguments[0], files.get(), signals.get(), arguments.data(), environment.data());
  if (error != 0) return startErrorCode(error);
  waitFor(child);
  return 0;
}

ProcessLauncher::ProcessLauncher() : ProcessLauncher(runningProgramDir()) {}

ProcessLauncher::ProcessLauncher(std::filesystem::path programDir)
    : programDir_(std::move(programDir)) {}

int ProcessLauncher::run(std::string_view program, std::string_view tail) {
  ChildCommand command;
  if (auto file = findProgramFile(program, programDir_)) {
    command.argv.push_back(file->string());
    for (std::string& word : splitWords(tail)) command.argv.push_back(std::move(word));
  } else {
    command = standInCommand(program);
  }
  return spawnAndWait(command);
}

}  // namespace zemlo
