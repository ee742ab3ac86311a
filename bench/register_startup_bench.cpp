// The register from its start to the sale screen, and to the first lookup,
// on a generated shop, as one process: for whole-process timing beside a
// plain copy of the two input files (`cp`), and for its peak memory beside
// the size of the working copy.
//
//   register_startup_bench make DIR ENTRIES   writes the shop's files
//   register_startup_bench sale DIR           start-up up to the salesperson prompt
//   register_startup_bench lookup DIR CODE    then salesperson A and one code
//
// The register runs on the scripted platform (no terminal), with the keys
// that pass the two "press any key" screens; it stops when the key script
// runs out, at the salesperson prompt or at the article's confirmation.
// Prints the elapsed time, the peak resident memory and the working copy's
// size.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_shop.h"
#include "common/datafiles/price_list.h"
#include "common/devices/scripted_platform.h"
#include "register/register_program.h"

namespace zemlo {
namespace {

int usage() {
  std::fprintf(stderr, "usage: register_startup_bench make DIR ENTRIES | sale DIR | lookup DIR CODE\n");
  return 2;
}

long peakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int runUntilKeysRunOut(const std::string& keys) {
  ScriptedPlatform scripted;
  scripted.terminal.idlePollLimit = 1;
  scripted.terminal.pushKeys(keys);
  auto start = std::chrono::steady_clock::now();
  try {
    runRegister(scripted.platform);
  } catch (const ScriptExhausted&) {
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double workingMb = double(std::filesystem::file_size(kWorkingPriceListFile)) / 1e6;
  double peakMb = double(peakResidentKilobytes()) * 1024 / 1e6;
  std::printf("elapsed %.3f s  peak memory %.1f MB  working copy %.1f MB  ratio %.2f\n", seconds, peakMb,
              workingMb, peakMb / workingMb);
  return 0;
}

}  // namespace
}  // namespace zemlo

int main(int argc, char** argv) {
  using namespace zemlo;
  if (argc < 3) return usage();
  std::string mode = argv[1];
  if (mode == "make" && argc == 4) {
    writeBenchShop(argv[2], std::strtoul(argv[3], nullptr, 10));
    return 0;
  }
  if (::chdir(argv[2]) != 0) return usage();
  if (mode == "sale" && argc == 3) return runUntilKeysRunOut("  ");
  if (mode == "lookup" && argc == 4) return runUntilKeysRunOut(std::string("  A") + argv[3]);
  return usage();
}
