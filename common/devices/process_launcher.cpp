#include "process_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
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

}  // namespace

int spawnAndWait(const std::vector<std::string>& argv) {
  if (argv.empty()) return kProgramNotFound;
  std::vector<char*> arguments;
  for (const std::string& word : argv) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  InterruptsIgnored ignored;
  ChildSignals signals;
  pid_t child = 0;
  int error = posix_spawn(&child, arguments[0], nullptr, signals.get(), arguments.data(), environ);
  if (error != 0) return startErrorCode(error);
  waitFor(child);
  return 0;
}

ProcessLauncher::ProcessLauncher() : ProcessLauncher(runningProgramDir()) {}

ProcessLauncher::ProcessLauncher(std::filesystem::path programDir)
    : programDir_(std::move(programDir)) {}

int ProcessLauncher::run(std::string_view program, std::string_view tail) {
  std::vector<std::string> argv;
  if (auto file = findProgramFile(program, programDir_)) {
    argv.push_back(file->string());
    for (std::string& word : splitWords(tail)) argv.push_back(std::move(word));
  } else {
    argv = standInCommand(program);
  }
  return spawnAndWait(argv);
}

}  // namespace zemlo
