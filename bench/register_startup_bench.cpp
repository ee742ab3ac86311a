// The register from its start to the sale screen, and to the first lookup,
// on a generated shop, as one process: for whole-process timing beside a
// plain copy of the two input files (`cp`), and for its peak memory beside
// the size of the working copy.
//
//   register_startup_bench make DIR ENTRIES   writes the shop's files
//   register_startup_bench sale DIR           start-up up to the salesperson prompt
//   register_startup_bench lookup DIR CODE    then salesperson A and one code
//   register_startup_bench compare DIR ROUNDS the start-up beside its reference
//
// compare times, in each round, the reference and then the start-up: the
// reference copies PRICELST.EVC and SOLD.EVC to new files in DIR as `cp`
// does, in the kernel (copy_file_range, else sendfile), without a byte
// passing through the program. It prints every round and the medians.
//
// The register runs on the scripted platform (no terminal), with the keys
// that pass the two "press any key" screens; it stops when the key script
// runs out, at the salesperson prompt or at the article's confirmation.
// Prints the elapsed time, the peak resident memory and the working copy's
// size.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_shop.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/devices/scripted_platform.h"
#include "register/register_program.h"

namespace zemlo {
namespace {

int usage() {
  std::fprintf(stderr, "usage: register_startup_bench make DIR ENTRIES | sale DIR | lookup DIR CODE | compare DIR ROUNDS\n");
  return 2;
}

long peakResidentKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the register until its key script runs out; returns the seconds taken.
double timeRegister(const std::string& keys) {
  ScriptedPlatform scripted;
  scripted.terminal.idlePollLimit = 1;
  scripted.terminal.pushKeys(keys);
  auto start = std::chrono::steady_clock::now();
  try {
    runRegister(scripted.platform);
  } catch (const ScriptExhausted&) {
  }
  return secondsSince(start);
}

int runUntilKeysRunOut(const std::string& keys) {
  double seconds = timeRegister(keys);
  double workingMb = double(std::filesystem::file_size(kWorkingPriceListFile)) / 1e6;
  double peakMb = double(peakResidentKilobytes()) * 1024 / 1e6;
  std::printf("elapsed %.3f s  peak memory %.1f MB  working copy %.1f MB  ratio %.2f\n", seconds, peakMb,
              workingMb, peakMb / workingMb);
  return 0;
}

// A copy of from as a new file to, made by the kernel as `cp` makes it.
void copyInKernel(const char* from, const char* to) {
  const int in = ::open(from, O_RDONLY | O_CLOEXEC);
  const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0) throw std::runtime_error(std::string("cannot copy ") + from);
  bool rangeCopy = true;
  for (;;) {
    ssize_t n = rangeCopy ? ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0)
                          : ::sendfile(out, in, nullptr, size_t(1) << 30);
    if (n < 0 && rangeCopy && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      rangeCopy = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("cannot copy ") + from);
    if (n == 0) break;
  }
  ::close(in);
  ::close(out);
}

double timePlainCopy() {
  std::filesystem::remove("COPY1.REF");
  std::filesystem::remove("COPY2.REF");
  auto start = std::chrono::steady_clock::now();
  copyInKernel(kPriceListFile, "COPY1.REF");
  copyInKernel(kStockFile, "COPY2.REF");
  double seconds = secondsSince(start);
  std::filesystem::remove("COPY1.REF");
  std::filesystem::remove("COPY2.REF");
  return seconds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int compareWithCopy(int rounds) {
  std::vector<double> copies, startUps, ratios;
  for (int round = 0; round < rounds; ++round) {
    copies.push_back(timePlainCopy());
    startUps.push_back(timeRegister("  "));
    ratios.push_back(startUps.back() / copies.back());
    std::printf("round %d  plain copy %.3f s  start-up %.3f s  ratio %.2f\n", round + 1, copies.back(),
                startUps.back(), ratios.back());
  }
  std::printf("median  plain copy %.3f s  start-up %.3f s  ratio %.2f (median of the rounds' ratios)\n",
              median(copies), median(startUps), median(ratios));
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
  if (mode == "compare" && argc == 4) return compareWithCopy(std::max(1, std::atoi(argv[3])));
  return usage();
}
