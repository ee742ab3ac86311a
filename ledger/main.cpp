// zemlo-ledger: loads a shop's closed days into SQLite or PostgreSQL and
// reports and charts them (ledger_command.h).
#include <iostream>

#include "ledger_command.h"

int main(int argc, char** argv) {
  return zemlo::runLedger(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
