// Speed of the working price list: the start-up build and the lookup that
// runs at every code typed, on a large generated price list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/price_list.h"
#include "price_list_generator.h"

namespace zemlo {
namespace {

constexpr size_t kLines = 50'000;

// A shop directory with the generated files, removed at the end.
class BenchShop {
 public:
  BenchShop() : dir_(std::filesystem::temp_directory_path() / ("zemlo-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    writeFileAtomically(dir_ / kPriceListFile, generatePriceList(kLines));
    writeFileAtomically(dir_ / "SOLD.EVC", generateStockFile(kLines));
    buildWorkingPriceList(true, dir_);
  }
  ~BenchShop() { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

BenchShop& shop() {
  static BenchShop instance;
  return instance;
}

void BM_BuildWorkingPriceList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(buildWorkingPriceList(true, shop().dir()));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_BuildWorkingPriceList)->Unit(benchmark::kMillisecond);

void BM_FormatWorkingPriceListInMemory(benchmark::State& state) {
  std::string list = generatePriceList(kLines), stock = generateStockFile(kLines);
  for (auto _ : state) benchmark::DoNotOptimize(formatWorkingPriceList(list, &stock, true));
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FormatWorkingPriceListInMemory)->Unit(benchmark::kMillisecond);

// The register's lookup of the last line's code, file unchanged between calls.
void BM_FindPriceListEntry(benchmark::State& state) {
  std::string code = generatedCode(kLines - 1);
  for (auto _ : state) benchmark::DoNotOptimize(findPriceListEntry(code, PriceListLookup::kWithStock, shop().dir()));
}
BENCHMARK(BM_FindPriceListEntry)->Unit(benchmark::kMicrosecond);

// A code that is not in the list, after RECORD has appended a line.
void BM_FindPriceListEntryAfterRecord(benchmark::State& state) {
  PriceListEntry e;
  e.code = "ZZZZZZ";
  e.description = std::string(26, ' ');
  RecordTargets working;
  working.workingPriceList = true;
  for (auto _ : state) {
    appendPriceListEntry(e, 1, working, shop().dir());
    benchmark::DoNotOptimize(findPriceListEntry("NOSUCH", PriceListLookup::kWithStock, shop().dir()));
  }
  buildWorkingPriceList(true, shop().dir());
}
BENCHMARK(BM_FindPriceListEntryAfterRecord)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The uncached sequential read over the bytes, for comparison.
void BM_FindPriceListEntryInBytes(benchmark::State& state) {
  std::string bytes = formatWorkingPriceList(generatePriceList(kLines), nullptr, true);
  std::string code = generatedCode(kLines - 1);
  for (auto _ : state) benchmark::DoNotOptimize(findPriceListEntryIn(bytes, code, PriceListLookup::kWithStock));
}
BENCHMARK(BM_FindPriceListEntryInBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
