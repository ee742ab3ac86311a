// Speed and memory of finalize's file passes, each figure beside its
// reference measured in the same run.
//
// BM_FinalizeRun times every file pass of a run with a period close, in the
// run's order and under the crash protection, on the scripted platform
// (screens in memory, no key waits), on shops of 10,000 to 1,000,000 price
// list entries and 20,000 to 500,000 journal lines. Before each run the
// same input files are read by blocks with their lines counted (the speed
// of `wc -l`); the counters give that reference (ref_ms), the run's time
// as a multiple of it (x_ref), the run's time per input line
// (ns_per_line), the process's peak memory in the first run (peak_MB) and
// that peak as a multiple of the largest input file (peak_x_largest), the
// same for the run's own growth above the resident memory it started from
// (run_peak_MB, run_peak_x_largest: the whole-process figure also holds the
// program's code, about 5 MB), and each step's time (protect_ms to
// finish_ms). A finalize process makes one run; here later runs in the same
// process find heap that the threads of earlier runs keep for reuse, so
// only the first run's whole-process peak stands for a program's. Run with TMPDIR on a tmpfs to leave the disk out of it.
//
// BM_JournalSum times the daily results' pass over a journal beside a count
// of the same bytes' line feeds in memory (x_ref): read from its start in
// memory (mode 0), or as the run reads RESULT.EVC (mode 1: in pieces on
// several threads, with the stock figures' index built alongside).
//
// BM_PreviousStockRead times the index of SOLD.EVC's previous figures
// beside a block read of SOLD.EVC in the same run (x_ref).
//
// The stock rebuild is also timed in memory, indexed and entry by entry
// (the way that reads SOLD.$$$ and the journal again for every entry), on
// a size where that still finishes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "beside_line_feeds.h"
#include "block_read.h"
#include "common/devices/scripted_platform.h"
#include "finalize/crash_recovery.h"
#include "finalize/daily_results.h"
#include "finalize/finalize_state.h"
#include "common/datafiles/journal_index_builder.h"
#include "finalize/journal_archive.h"
#include "finalize/period_steps.h"
#include "finalize/salesperson_results.h"
#include "finalize/stock_figures.h"
#include "finalize_bench_folder.h"
#include "common/testing/finalize_shop_generator.h"
#include "common/testing/literal_stock_rebuild.h"

namespace zemlo {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The time of each step of a run, summed over the runs.
struct StepTimes {
  static constexpr const char* kNames[] = {"protect", "summarise", "stock", "close", "archive", "finish"};
  double seconds[std::size(kNames)] = {};
};

// One whole run's file passes in the current folder, each step timed into
// times.
void runFinalizePasses(StepTimes& times) {
  Clock::time_point start = Clock::now();
  size_t step = 0;
  const auto stepDone = [&] {
    const Clock::time_point now = Clock::now();
    times.seconds[step++] += std::chrono::duration<double>(now - start).count();
    start = now;
  };
  ScriptedPlatform scripted;
  FinalizeState run(scripted.platform);
  run.date = {3, 2, 1995};
  run.settings.lowStockFactor = 10;
  run.periodCloseWanted = true;
  recoverInterruptedRun();
  ProtectedRun protection(filesChangedByRun(run.date));
  stepDone();
  startReadingPreviousStock(run);
  summariseDay(run);
  appendDayRecords(run);
  updateSalespersonFile(run);
  stepDone();
  rebuildStockFigures(run);
  stepDone();
  closePeriod(run);
  stepDone();
  archiveJournal(run);
  stepDone();
  protection.finish();
  stepDone();
}

void BM_FinalizeRun(benchmark::State& state) {
  FinalizeBenchFolder& shop = finalizeBenchFolder(size_t(state.range(0)), size_t(state.range(1)));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(shop.runDir());
  double runSeconds = 0, referenceSeconds = 0;
  uint64_t peak = 0, runPeak = 0;
  StepTimes steps;
  for (auto _ : state) {
    shop.restore();
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(countLinesByBlocks(shop.inputFiles()));
    referenceSeconds += secondsSince(start);
    const uint64_t baseline = resetPeakMemory();
    start = Clock::now();
    runFinalizePasses(steps);
    double seconds = secondsSince(start);
    const uint64_t runHigh = peakMemoryBytes();
    if (peak == 0) peak = runHigh;
    runPeak = std::max(runPeak, runHigh - std::min(runHigh, baseline));
    runSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  std::filesystem::current_path(previous);
  const double runs = double(state.iterations());
  state.counters["ref_ms"] = referenceSeconds / runs * 1e3;
  state.counters["x_ref"] = runSeconds / referenceSeconds;
  state.counters["ns_per_line"] = runSeconds / runs / double(shop.inputLines()) * 1e9;
  state.counters["peak_MB"] = double(peak) / 1e6;
  state.counters["largest_MB"] = double(shop.largestInputBytes()) / 1e6;
  state.counters["peak_x_largest"] = double(peak) / double(shop.largestInputBytes());
  state.counters["run_peak_MB"] = double(runPeak) / 1e6;
  state.counters["run_peak_x_largest"] = double(runPeak) / double(shop.largestInputBytes());
  for (size_t i = 0; i < std::size(StepTimes::kNames); ++i)
    state.counters[std::string(StepTimes::kNames[i]) + "_ms"] = steps.seconds[i] / runs * 1e3;
}
BENCHMARK(BM_FinalizeRun)
    ->ArgNames({"entries", "journal"})
    ->Args({10'000, 50'000})->Args({10'000, 500'000})
    ->Args({20'000, 500'000})
    ->Args({100'000, 50'000})->Args({100'000, 500'000})
    ->Args({1'000'000, 20'000})->Args({1'000'000, 50'000})->Args({1'000'000, 500'000})
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The index of SOLD.EVC's previous figures that the stock step reads first,
// beside a block read of SOLD.EVC alone in the same run, with the growth of
// the process's resident memory while the index is built and held.
void BM_PreviousStockRead(benchmark::State& state) {
  FinalizeBenchFolder& shop = finalizeBenchFolder(size_t(state.range(0)), size_t(state.range(1)));
  shop.restore();
  const std::vector<std::filesystem::path> stockFile = {shop.runDir() / kStockFile};
  double readSeconds = 0, referenceSeconds = 0;
  uint64_t growth = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(countLinesByBlocks(stockFile));
    referenceSeconds += secondsSince(start);
    const uint64_t baseline = resetPeakMemory();
    start = Clock::now();
    {
      const std::optional<StockFileIndex> index = readPreviousStock(shop.runDir());
      const double seconds = secondsSince(start);
      readSeconds += seconds;
      state.SetIterationTime(seconds);
      benchmark::DoNotOptimize(index->previousFor("NOSUCH"));
    }
    const uint64_t high = peakMemoryBytes();
    growth = std::max(growth, high - std::min(high, baseline));
  }
  const double runs = double(state.iterations());
  state.counters["ref_ms"] = referenceSeconds / runs * 1e3;
  state.counters["x_ref"] = readSeconds / referenceSeconds;
  state.counters["peak_growth_MB"] = double(growth) / 1e6;
}
BENCHMARK(BM_PreviousStockRead)
    ->ArgNames({"entries", "journal"})
    ->Args({10'000, 50'000})->Args({100'000, 50'000})->Args({1'000'000, 20'000})
    ->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The stock rebuild in memory, indexed and entry by entry, at a size given
// as entries and journal lines.
GeneratedShop& smallShop(size_t entries, size_t lines) {
  static std::map<std::pair<size_t, size_t>, GeneratedShop> shops;
  auto [it, made] = shops.try_emplace({entries, lines});
  if (made) it->second = generateFinalizeShop(entries, lines, 3, true);
  return it->second;
}

// RESULT.EVC with the given bytes in a folder of its own under TMPDIR,
// removed when the object goes.
class JournalFolder {
 public:
  explicit JournalFolder(const std::string& journal)
      : path_(std::filesystem::temp_directory_path() / ("journal-sum-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    std::ofstream(path_ / "RESULT.EVC", std::ios::binary | std::ios::trunc) << journal;
  }
  ~JournalFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_JournalSum(benchmark::State& state) {
  // A regular shop: the irregular one's lines that are no record are for
  // the stock passes only.
  static const GeneratedShop shop = generateFinalizeShop(size_t(state.range(0)), size_t(state.range(1)), 7, false);
  const bool asTheRunReads = state.range(2) == 1;
  const JournalFolder folder(shop.journal);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  ScriptedPlatform scripted;
  FinalizeState run(scripted.platform);
  timeBesideLineFeeds(state, shop.journal, [&] {
    if (asTheRunReads) summariseDay(run);
    else sumJournal(run, shop.journal);
    benchmark::DoNotOptimize(run.totals);
  });
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_JournalSum)->Args({20'000, 500'000, 0})->Args({20'000, 500'000, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The stock figures' index of a journal, beside a count of the same
// bytes' line feeds, on journals whose lines hold 20,000 to 1,000,000
// codes: built in memory on one thread (mode 0), or handed over to the
// builder's threads in blocks as the run reads them (mode 1), as many as
// the run gives the shop's price list.
JournalCodeIndex journalIndexOf(const GeneratedShop& shop, bool byBuilder) {
  const std::string_view journal = shop.journal;
  if (!byBuilder) return JournalCodeIndex(journal);
  JournalIndexBuilder builder(JournalIndexBuilder::partsFor(shop.priceList.size()));
  constexpr size_t kBlock = size_t(1) << 20;
  for (size_t at = 0; at < journal.size(); at += kBlock) builder.add(journal.substr(at, kBlock));
  return builder.finish();
}

void BM_JournalCodeIndex(benchmark::State& state) {
  const GeneratedShop& shop = smallShop(size_t(state.range(0)), size_t(state.range(1)));
  timeBesideLineFeeds(state, shop.journal, [&] {
    JournalCodeIndex index = journalIndexOf(shop, state.range(2) == 1);
    benchmark::DoNotOptimize(index);
  });
}
BENCHMARK(BM_JournalCodeIndex)->ArgNames({"entries", "journal", "mode"})
    ->ArgsProduct({{20'000, 100'000, 1'000'000}, {500'000}, {0, 1}})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StockRebuildIndexed(benchmark::State& state) {
  GeneratedShop& shop = smallShop(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  std::string copy = formatStockCopy(shop.stockFile);
  for (auto _ : state) benchmark::DoNotOptimize(formatRebuiltStockFile(shop.priceList, &copy, shop.journal, true));
}
BENCHMARK(BM_StockRebuildIndexed)->Args({2'000, 50'000})->Args({20'000, 500'000})->Unit(benchmark::kMillisecond);

void BM_StockRebuildEntryByEntry(benchmark::State& state) {
  GeneratedShop& shop = smallShop(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  std::string copy = formatStockCopy(shop.stockFile);
  for (auto _ : state) benchmark::DoNotOptimize(literalRebuild(shop.priceList, &copy, shop.journal, true));
}
BENCHMARK(BM_StockRebuildEntryByEntry)->Args({2'000, 50'000})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
