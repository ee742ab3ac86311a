// Starting other programs and waiting for them.
#pragma once

#include <string_view>

#include "common/console/console.h"

namespace zemlo {

inline constexpr int kProgramNotFound = 2;

class ChildLauncher {
 public:
  virtual ~ChildLauncher() = default;
  // Starts the named program with the command tail split into words, waits
  // for it and returns 0, or kProgramNotFound when no program was found.
  virtual int run(std::string_view program, std::string_view tail) = 0;
};

// Hands the console to the child, runs it and takes the console back.
// The caller redraws its screen afterwards. Returns the launcher's code.
int runChildProgram(Console& console, ChildLauncher& launcher, std::string_view program,
                    std::string_view tail);

}  // namespace zemlo
