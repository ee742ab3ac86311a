// Speed of the working price list on generated lists of 100,000 and
// 1,000,000 entries: the start-up build and the lookup that runs at every
// code typed. Each figure has its reference beside it, measured in the same
// run: a lookup beside the read of one line of the working copy, the build
// beside a plain copy of its two input files, RECORD's append beside a
// plain synced append.
//
// The 99th percentile of single calls is reported as the counter p99_us
// (and the median as p50_us) beside the mean time per call.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench_shop.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/price_list_generator.h"

namespace zemlo {
namespace {

enum Position { kFirst, kMiddle, kLast, kMissing };

size_t lineIndex(size_t lines, int position) {
  switch (position) {
    case kFirst: return 0;
    case kMiddle: return lines / 2;
    default: return lines - 1;  // the missing code's reference reads the last line
  }
}

std::string codeAt(size_t lines, int position) {
  return position == kMissing ? "NOSUCH" : generatedCode(lineIndex(lines, position));
}

// Runs call once per iteration, timing each (but not prepare, run before
// it), and reports the median and the 99th percentile in microseconds.
template <typename Call, typename Prepare = void (*)()>
void timeEachCall(benchmark::State& state, Call call, Prepare prepare = [] {}) {
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    call();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double fraction) { return micros[std::min(micros.size() - 1, size_t(fraction * micros.size()))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
}

void lookupArgs(benchmark::internal::Benchmark* b) {
  for (int64_t lines : {100'000, 1'000'000}) {
    for (int position : {kFirst, kMiddle, kLast, kMissing}) b->Args({lines, position});
  }
  b->ArgNames({"entries", "at"})->Unit(benchmark::kMicrosecond);
}

// The register's article lookup, the working copy unchanged since the
// previous lookup. at: 0 first, 1 middle, 2 last line's code, 3 a missing code.
void BM_Lookup(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  std::string code = codeAt(shop.lines(), static_cast<int>(state.range(1)));
  findPriceListEntry(code, PriceListLookup::kWithStock, shop.dir());
  timeEachCall(state, [&] {
    benchmark::DoNotOptimize(findPriceListEntry(code, PriceListLookup::kWithStock, shop.dir()));
  });
}
BENCHMARK(BM_Lookup)->Apply(lookupArgs);

// Reference: open the working copy, read the line at the same place, close.
void BM_ReadOneLine(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  std::string first;
  std::getline(std::ifstream(shop.workingCopy(), std::ios::binary), first);
  std::streamoff offset = std::streamoff(first.size() + 1) * lineIndex(shop.lines(), int(state.range(1)));
  timeEachCall(state, [&] {
    std::ifstream file(shop.workingCopy(), std::ios::binary);
    file.seekg(offset);
    std::string line;
    std::getline(file, line);
    benchmark::DoNotOptimize(line);
  });
}
BENCHMARK(BM_ReadOneLine)->Apply(lookupArgs);

// The entry RECORD appends in the benchmarks below.
PriceListEntry recordedEntry() {
  PriceListEntry e;
  e.code = "ZZZZZZ";
  e.description = std::string(26, ' ');
  return e;
}

// RECORD's append to the working copy, which reads the file through for an
// end-of-file mark before it writes (so that the line never lands behind
// one), beside its reference: the same line appended and synced without
// that read. Both leave the working copy built afresh.
void BM_RecordAppend(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  RecordTargets working;
  working.workingPriceList = true;
  timeEachCall(state, [&] { appendPriceListEntry(recordedEntry(), 1, working, shop.dir()); });
  buildWorkingPriceList(true, shop.dir());
}
BENCHMARK(BM_RecordAppend)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")
    ->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_PlainSyncedAppend(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  const std::string line = formatPriceListLine(recordedEntry()) + "     1\r\n";
  timeEachCall(state, [&] { appendToFile(shop.dir() / kWorkingPriceListFile, line); });
  buildWorkingPriceList(true, shop.dir());
}
BENCHMARK(BM_PlainSyncedAppend)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")
    ->Unit(benchmark::kMicrosecond)->Iterations(200);

// The lookup of a code that is not in the list (it passes every line) just
// after a RECORD append, which it must see; the append is not timed.
void BM_LookupAfterRecord(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  const PriceListEntry e = recordedEntry();
  RecordTargets working;
  working.workingPriceList = true;
  findPriceListEntry("NOSUCH", PriceListLookup::kWithStock, shop.dir());
  timeEachCall(
      state, [&] { benchmark::DoNotOptimize(findPriceListEntry("NOSUCH", PriceListLookup::kWithStock, shop.dir())); },
      [&] { appendPriceListEntry(e, 1, working, shop.dir()); });
  buildWorkingPriceList(true, shop.dir());
}
BENCHMARK(BM_LookupAfterRecord)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")
    ->Unit(benchmark::kMicrosecond)->Iterations(200);

// The first lookup after the start-up build, in one of two shops taken in
// turn, so that nothing is left from the previous lookup.
void BM_FirstLookupAfterBuild(benchmark::State& state) {
  size_t lines = state.range(0);
  std::string code = codeAt(lines, kMiddle);
  unsigned seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    seed = 3 - seed;
    BenchShop& shop = benchShop(lines, seed);
    buildWorkingPriceList(true, shop.dir());
    state.ResumeTiming();
    benchmark::DoNotOptimize(findPriceListEntry(code, PriceListLookup::kWithStock, shop.dir()));
  }
}
BENCHMARK(BM_FirstLookupAfterBuild)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")
    ->Unit(benchmark::kMillisecond)->Iterations(6);

// The register's start-up build of PRICELST.$$$ from PRICELST.EVC and SOLD.EVC.
void BM_Build(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(buildWorkingPriceList(true, shop.dir()));
  state.SetBytesProcessed(state.iterations() * int64_t(std::filesystem::file_size(shop.workingCopy())));
}
BENCHMARK(BM_Build)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")->Unit(benchmark::kMillisecond);

// Reference: a plain copy of the two input files, as `cp` makes it.
void BM_PlainCopy(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  for (auto _ : state) {
    std::filesystem::copy_file(shop.dir() / kPriceListFile, shop.dir() / "COPY1", overwrite);
    std::filesystem::copy_file(shop.dir() / kStockFile, shop.dir() / "COPY2", overwrite);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(std::filesystem::file_size(shop.workingCopy())));
}
BENCHMARK(BM_PlainCopy)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")->Unit(benchmark::kMillisecond);

// Reference: the plain copy, each copy then synced to disk as the build
// syncs the working copy.
void BM_PlainCopySynced(benchmark::State& state) {
  BenchShop& shop = benchShop(state.range(0));
  const auto overwrite = std::filesystem::copy_options::overwrite_existing;
  for (auto _ : state) {
    for (auto [from, to] : {std::pair{kPriceListFile, "COPY1"}, std::pair{kStockFile, "COPY2"}}) {
      std::filesystem::copy_file(shop.dir() / from, shop.dir() / to, overwrite);
      int fd = ::open((shop.dir() / to).c_str(), O_WRONLY);
      ::fsync(fd);
      ::close(fd);
    }
  }
}
BENCHMARK(BM_PlainCopySynced)->Arg(100'000)->Arg(1'000'000)->ArgName("entries")->Unit(benchmark::kMillisecond);

// The uncached sequential read over the bytes in memory, for comparison.
void BM_SequentialLookupInBytes(benchmark::State& state) {
  size_t lines = state.range(0);
  std::string bytes = formatWorkingPriceList(generatePriceList(lines), nullptr, true);
  std::string code = generatedCode(lines - 1);
  for (auto _ : state) benchmark::DoNotOptimize(findPriceListEntryIn(bytes, code, PriceListLookup::kWithStock));
}
BENCHMARK(BM_SequentialLookupInBytes)->Arg(100'000)->ArgName("entries")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
