#include "program_main.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "real_platform.h"

namespace zemlo {

namespace {

bool sameFile(int a, int b) {
  struct stat first {}, second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// The message goes to standard output, where the last screen was left,
// and also to standard error when that is somewhere else (a log file).
void reportOnOutput(const std::string& message) {
  std::fprintf(stdout, "%s\n", message.c_str());
  std::fflush(stdout);
  if (!sameFile(STDOUT_FILENO, STDERR_FILENO)) std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

int runProgram(const std::function<int(Platform&)>& body) {
  try {
    RealPlatform real;
    return runProgramOn(real.platform(), body, reportOnOutput);
  } catch (const std::exception& error) {
    // Only the platform's own start-up gets here, e.g. no usable terminal.
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

}  // namespace zemlo
