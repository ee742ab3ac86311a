// ZEMLO36F: the finalize program on the real terminal and printer.
#include "common/devices/program_main.h"
#include "finalize/finalize_program.h"

int main() { return zemlo::runProgram(zemlo::runFinalize); }
