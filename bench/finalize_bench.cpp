// Speed of finalize's passes on years of data: a price list of 20,000
// entries and a journal of 500,000 lines, beside one sequential read of the
// same files (the lines counted, as wc -l does). The stock rebuild is also
// timed entry by entry, the way that reads SOLD.$$$ and the journal again
// for every entry, on a size where that still finishes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"
#include "common/devices/scripted_platform.h"
#include "finalize/balance_sheet.h"
#include "finalize/crash_recovery.h"
#include "finalize/daily_results.h"
#include "finalize/finalize_state.h"
#include "finalize/journal_archive.h"
#include "finalize/period_steps.h"
#include "finalize/salesperson_results.h"
#include "finalize/stock_figures.h"
#include "finalize_shop_generator.h"
#include "literal_stock_rebuild.h"

namespace zemlo {
namespace {

constexpr size_t kEntries = 20'000;
constexpr size_t kJournalLines = 500'000;

// The shop folder's files before a run: the generated shop after one
// earlier run, so SOLD.EVC is in finalize's form, with a balance sheet and
// results files of a period under way.
std::map<std::string, std::string> shopFiles() {
  GeneratedShop shop = generateFinalizeShop(kEntries, kJournalLines, 7, false);
  std::string copy = formatStockCopy(shop.stockFile);
  std::map<std::string, std::string> files;
  files[kPriceListFile] = shop.priceList;
  files[kStockFile] = formatRebuiltStockFile(shop.priceList, &copy, shop.journal, true);
  files[kJournalFile] = shop.journal;
  files[kBalanceFile] = formatBalanceUpdate(nullptr, files[kStockFile], {}, {3, 1, 1995}).balanceSheet;
  return files;
}

const std::map<std::string, std::string>& originals() {
  static const std::map<std::string, std::string> files = shopFiles();
  return files;
}

// A shop folder the benchmarks run in, removed at the end.
class BenchFolder {
 public:
  BenchFolder()
      : previous_(std::filesystem::current_path()),
        dir_(std::filesystem::temp_directory_path() / ("zemlo-finalize-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    restore();
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  // Puts back the files a run changes or deletes, and removes what it made.
  void restore() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : originals()) writeFileAtomically(name, bytes);
  }
  uint64_t inputBytes() const {
    uint64_t bytes = 0;
    for (const auto& [name, content] : originals()) bytes += content.size();
    return bytes;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

BenchFolder& folder() {
  static BenchFolder instance;
  return instance;
}

// The reference: every input file read once from disk and its lines counted.
void BM_SequentialReadOfTheInputFiles(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    size_t lines = 0;
    for (const auto& [name, unused] : originals()) {
      std::optional<std::string> bytes = readWholeFile(name);
      lines += static_cast<size_t>(std::count(bytes->begin(), bytes->end(), '\n'));
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder().inputBytes()));
}
BENCHMARK(BM_SequentialReadOfTheInputFiles)->Unit(benchmark::kMillisecond);

// Every file pass of a run with a period close, in the run's order and
// under the crash protection, on the scripted platform (screens in memory,
// no key waits).
void BM_FinalizeRunPasses(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    folder().restore();
    ScriptedPlatform scripted;
    FinalizeState run(scripted.platform);
    run.date = {3, 2, 1995};
    run.settings.lowStockFactor = 10;
    run.periodCloseWanted = true;
    state.ResumeTiming();
    recoverInterruptedRun();
    ProtectedRun protection(filesChangedByRun(run.date));
    summariseDay(run);
    appendDayRecords(run);
    updateSalespersonFile(run);
    rebuildStockFigures(run);
    closePeriod(run);
    archiveJournal(run);
    protection.finish();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * folder().inputBytes()));
}
BENCHMARK(BM_FinalizeRunPasses)->Unit(benchmark::kMillisecond);

// The stock rebuild in memory, indexed and entry by entry, at a size given
// as entries and journal lines.
GeneratedShop& smallShop(size_t entries, size_t lines) {
  static std::map<std::pair<size_t, size_t>, GeneratedShop> shops;
  auto [it, made] = shops.try_emplace({entries, lines});
  if (made) it->second = generateFinalizeShop(entries, lines, 3, true);
  return it->second;
}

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
