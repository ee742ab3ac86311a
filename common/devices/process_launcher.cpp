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

// Ignores SIGINT and SIGQUIT for its lifetime and restores them after.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
  }
  ~InterruptsIgnored() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
  }
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

 private:
  struct sigaction savedInt_ {};
  struct sigaction savedQuit_ {};
};

// Spawn attributes giving the child default interrupt handling and an
// empty signal mask.
class ChildSignals {
 public:
  ChildSignals() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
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

void waitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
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

  InterruptsIgnored ignored;
  ChildSignals signals;
  pid_t child = 0;
  int error =
      posix_spawn(&child, arguments[0], nullptr, signals.get(), arguments.data(), environment.data());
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
