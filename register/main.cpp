// ZEMLO36: the cash register on the real terminal, printer and ports.
#include "common/devices/program_main.h"
#include "register/register_program.h"

int main() { return zemlo::runProgram(zemlo::runRegister); }
