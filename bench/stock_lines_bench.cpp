// Speed of the per-line work of finalize's stock passes, in memory, each
// figure beside the same run's count of the line feeds of the same bytes
// (x_ref: the work's time as a multiple of that count's).
//
// BM_StockIndexBuild reads a SOLD.$$$ of finalize lines into the index of
// previous figures; BM_StockCopyIndexed makes the copy of a SOLD.EVC and
// indexes it, BM_StockIndexOfCopyLines reads SOLD.EVC's lines as copy
// lines into the index (both on one thread, the work finalize splits over
// several); BM_PriceListLines reads the price list's lines;
// BM_FinalizeLinesWritten writes the rebuilt stock lines of entries held
// in memory; BM_CloseLines reads and rewrites the lines of a finalize-made
// SOLD.EVC as the period close does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "beside_line_feeds.h"
#include "block_read.h"
#include "common/datafiles/price_list_finalize.h"
#include "common/datafiles/stock_file_finalize.h"
#include "common/testing/price_list_generator.h"

namespace zemlo {
namespace {

// The generated files of a shop of the given size, made once.
struct Files {
  std::string stockCopy;      // SOLD.$$$ of finalize lines
  std::string priceList;
  std::vector<StockEntry> entries;  // as a rebuild makes them
  std::string finalizeStock;  // SOLD.EVC of finalize lines
};

const Files& files(size_t entries) {
  static std::vector<std::pair<size_t, Files>> made;
  for (const auto& [size, f] : made)
    if (size == entries) return f;
  Files f;
  const std::string recorded = generateStockFile(entries);
  f.priceList = generatePriceList(entries);
  DataLines lines(recorded, kStockFile);
  DataWriter w;
  while (lines.next()) {
    StockEntry e = readStockCloseLine(lines).entry;
    e.soldThisPeriod = static_cast<int64_t>(f.entries.size() % 7);
    e.periodValueWholesale = e.wholesalePrice * e.soldThisPeriod;
    e.salePrice = e.wholesalePrice + Amount::fromCents(99);
    e.periodValueSale = e.salePrice * e.soldThisPeriod;
    f.entries.push_back(e);
    writeFinalizeStockLine(w, e);
    w.endLine();
  }
  f.finalizeStock = w.take();
  f.stockCopy = formatStockCopy(f.finalizeStock);
  return made.emplace_back(entries, std::move(f)).second;
}

void BM_StockIndexBuild(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  timeBesideLineFeeds(state, f.stockCopy, [&] {
    StockFileIndex index(f.stockCopy);
    benchmark::DoNotOptimize(index.previousFor("NOSUCH"));
  });
}

void BM_StockCopyIndexed(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  timeBesideLineFeeds(state, f.finalizeStock, [&] {
    StockFileIndex index(formatStockCopy(f.finalizeStock), kStockFile);
    benchmark::DoNotOptimize(index.previousFor("NOSUCH"));
  });
}

void BM_StockIndexOfCopyLines(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  timeBesideLineFeeds(state, f.finalizeStock, [&] {
    StockFileIndex index(1, f.finalizeStock.size() / 70);
    DataLines lines(f.finalizeStock, kStockFile);
    std::vector<RuntimeError> unreadable;
    StockFileIndex::ReadLine line;
    while (lines.next()) {
      if (!StockFileIndex::readAsCopyLine(lines, line, unreadable)) continue;
      index.addReadLine(line, lines.number(), line.unreadable != 0 ? &unreadable[line.unreadable - 1] : nullptr,
                        kStockFile);
    }
    benchmark::DoNotOptimize(index.previousFor("NOSUCH"));
  });
}

void BM_PriceListLines(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  timeBesideLineFeeds(state, f.priceList, [&] {
    DataLines lines(f.priceList, kPriceListFile);
    while (lines.next()) benchmark::DoNotOptimize(readFinalizePriceListLine(lines));
  });
}

void BM_FinalizeLinesWritten(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  DataWriter w;
  w.reserve(f.finalizeStock.size());
  timeBesideLineFeeds(state, f.finalizeStock, [&] {
    w.clear();
    for (const StockEntry& e : f.entries) writeFinalizeStockLine(w, e), w.endLine();
    benchmark::DoNotOptimize(w.bytes().data());
  });
}

void BM_CloseLines(benchmark::State& state) {
  const Files& f = files(size_t(state.range(0)));
  DataWriter w;
  w.reserve(f.finalizeStock.size());
  timeBesideLineFeeds(state, f.finalizeStock, [&] {
    w.clear();
    DataLines lines(f.finalizeStock, kStockFile);
    while (lines.next()) writeStockCloseLine(w, readStockCloseLine(lines)), w.endLine();
    benchmark::DoNotOptimize(w.bytes().data());
  });
}

BENCHMARK(BM_StockIndexBuild)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockCopyIndexed)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockIndexOfCopyLines)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceListLines)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalizeLinesWritten)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloseLines)->Arg(1'000'000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
