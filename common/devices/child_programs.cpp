/*
 * Suspends the console around the launcher call; a not-found code still reaches the resume.
 */
#include "child_programs.h"

namespace zemlo {

int runChildProgram(Console& console, ChildLauncher& launcher, std::string_view program,
                    std::string_view tail) {
  console.suspend();
  int code = launcher.run(program, tail);
  console.resume();
  return code;
}

}  // namespace zemlo
