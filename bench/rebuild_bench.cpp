// BM_StockRebuild times the rebuild of SOLD.EVC from the price list alone,
// as the run makes it with a period close to follow (the old figures and
// the journal's sums already read), beside a block read of PRICELST.EVC
// with its lines counted in the same run (ref_ms, x_ref), with the
// rebuild's own peak memory above what the process held before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "block_read.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "finalize/stock_figures.h"
#include "finalize_bench_folder.h"

namespace zemlo {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

JournalCodeIndex journalSumsIn(const std::filesystem::path& dir) {
  ReadOnlyFile journal;
  if (!openDataFile(journal, dir / kJournalFile)) return JournalCodeIndex(std::string_view());
  DataLines lines(journal.fd(), kJournalFile);
  return JournalCodeIndex(lines);
}

void BM_StockRebuild(benchmark::State& state) {
  FinalizeBenchFolder& shop = finalizeBenchFolder(size_t(state.range(0)), size_t(state.range(1)));
  shop.restore();
  const std::filesystem::path dir = shop.runDir();
  const std::optional<StockFileIndex> previous = readPreviousStock(dir);
  const JournalCodeIndex sums = journalSumsIn(dir);
  double rebuildSeconds = 0, referenceSeconds = 0;
  uint64_t peak = 0;
  int64_t entries = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(countLinesByBlocks({dir / kPriceListFile}));
    referenceSeconds += secondsSince(start);
    ClosedStock close;
    const uint64_t baseline = resetPeakMemory();
    start = Clock::now();
    rebuildStockFile(previous, true, &close, dir, [&](int64_t done) { entries = done; }, &sums);
    const double seconds = secondsSince(start);
    peak = std::max(peak, peakMemoryBytes() - std::min(peakMemoryBytes(), baseline));
    benchmark::DoNotOptimize(close);
    rebuildSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double runs = double(state.iterations());
  state.counters["ref_ms"] = referenceSeconds / runs * 1e3;
  state.counters["x_ref"] = rebuildSeconds / referenceSeconds;
  state.counters["ns_per_entry"] = rebuildSeconds / runs / double(entries) * 1e9;
  state.counters["peak_MB"] = double(peak) / 1e6;
}
BENCHMARK(BM_StockRebuild)
    ->ArgNames({"entries", "journal"})
    ->Args({100'000, 50'000})->Args({1'000'000, 20'000})->Args({1'000'000, 500'000})
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zemlo
namespace zemlo {
namespace {
void BM_ScratchWalk(benchmark::State& state) {
  FinalizeBenchFolder& shop = finalizeBenchFolder(1'000'000, 20'000);
  const std::filesystem::path file = shop.runDir() / kPriceListFile;
  for (auto _ : state) {
    ReadOnlyFile f;
    openDataFile(f, file);
    DataLines lines(f.fd(), kPriceListFile);
    std::string bytes;
    size_t n = 0;
    while (lines.next()) {
      if (state.range(0)) {
        if (++n % 2048 == 0) bytes.clear();
        bytes.append(lines.text()).push_back('\n');
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ScratchWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}
}
