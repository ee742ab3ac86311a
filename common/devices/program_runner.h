// Running a program's body on a platform and ending it the same way every
// time: the terminal is left for good with its last screen readable, a
// runtime error is reported after that, and the exit code is returned.
#pragma once

#include <functional>
#include <string>

#include "platform.h"

namespace zemlo {

inline constexpr int kBreakExitCode = 255;

using ProgramBody = std::function<int(Platform&)>;
using ErrorReport = std::function<void(const std::string& message)>;

// Runs body(platform) and finishes the console afterwards. Returns the
// body's result; for a RuntimeError its number, after reporting
// "Runtime error N in FILE line L"; for a ProgramBreak 255. Any other
// standard exception is reported with its text and gives 1, so the terminal
// is never left in full-screen mode.
int runProgramOn(Platform& platform, const ProgramBody& body, const ErrorReport& report);

}  // namespace zemlo
