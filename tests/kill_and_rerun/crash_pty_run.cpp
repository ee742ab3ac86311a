// A test tool: runs a program in a fresh 80x25 pseudo-terminal, types the
// given keys into it and waits for it to end; the screen output is
// discarded. Exits with the program's exit code, or 128 plus the signal
// that ended it. Settings given as NAME=VALUE before "--" go to the program
// alone, so a preload library there does not act on this tool.
// Usage: crash_pty_run KEYS [NAME=VALUE...] -- PROGRAM [ARGS...]
#include <pty.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string keys = argv[1];
  std::vector<char*> settings;
  int i = 2;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) settings.push_back(argv[i]);
  if (i + 1 >= argc) return 2;
  char** program = argv + i + 1;

  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 2;
  if (child == 0) {
    for (char* setting : settings) putenv(setting);
    execv(program[0], program);
    _exit(127);
  }
  // The keys wait in the terminal's input until the program reads them.
  if (write(master, keys.data(), keys.size()) < 0) return 2;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;  // EIO: the program has ended and closed the terminal
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
