// ZEMSETUP: the shop's settings editor.
#include "common/devices/program_main.h"
#include "setup/setup_flow.h"

int main() { return zemlo::runProgram(zemlo::runSetup); }
