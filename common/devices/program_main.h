// The body of every program's main:
//
//   int main() { return zemlo::runProgram(zemlo::runRegister); }
//
// runProgram builds the RealPlatform, runs the body on it and ends as
// runProgramOn describes: the terminal is left with its last screen
// readable, "Runtime error N in FILE line L" is printed after it and N is
// the exit code; Ctrl-Break with break checking on gives 255.
#pragma once

#include <functional>

#include "platform.h"
#include "program_runner.h"

namespace zemlo {

int runProgram(const std::function<int(Platform&)>& body);

}  // namespace zemlo
