// Speed of zemlo-ledger's load: a year of one till (100 closed days of
// 3,000 journal records, 300,000 rows) into a fresh database, beside each
// engine's own bulk load of the same rows measured in the same run: the
// sqlite3 shell's .import of a CSV file, and psql's \copy of it into a
// private PostgreSQL server. Only the load is timed; making the fresh
// database (and its schema) is not.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/temp_directory.h"
#include "ledger/archive_rows.h"
#include "ledger/database_url.h"
#include "ledger/schema.h"
#include "ledger/shop_loader.h"
#include "ledger/testing/private_postgres.h"
#include "ledger/testing/sample_shop.h"

extern char** environ;

namespace zemlo {
namespace {

constexpr int kDays = 100;
constexpr int kRecordsPerDay = 3000;

// The shop folder of the year and the same rows as one CSV file.
struct Year {
  TemporaryDirectory shop, work;
  std::string csv = work.file("journal.csv");
  int64_t rows = 0;

  Year() {
    const auto archives = sampleArchives(kDays, kRecordsPerDay, 2026);
    writeSampleShop(shop.path(), archives);
    std::ofstream out(csv, std::ios::binary);
    for (const SampleArchive& archive : archives) {
      for (const ArchiveRecord& record : readArchiveRecords(archive.bytes, archive.name)) {
        writeCsvRow(out, journalValues("bench", archive.name, archive.closedOn, record));
        ++rows;
      }
    }
  }

  static void writeCsvRow(std::ostream& out, const JournalValues& values) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out << ',';
      if (const auto* number = std::get_if<int64_t>(&values[i])) out << *number;
      if (const auto* text = std::get_if<std::string>(&values[i])) out << '"' << *text << '"';
    }
    out << '\n';
  }
};

Year& year() {
  static Year made;
  return made;
}

PrivatePostgres& server() {
  static PrivatePostgres started;
  return started;
}

void runOrFail(std::vector<std::string> argv, benchmark::State& state) {
  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  if (posix_spawnp(&child, pointers[0], nullptr, nullptr, pointers.data(), environ) == 0) waitpid(child, &status, 0);
  if (status != 0) state.SkipWithError(("failed: " + argv[0]).c_str());
}

// A fresh database with the ledger's schema, not timed.
std::unique_ptr<Database> freshDatabase(benchmark::State& state, DatabaseChoice& choice, int& counter) {
  state.PauseTiming();
  if (choice.engine == DatabaseChoice::Engine::kSqlite) {
    choice.target = year().work.file("bench-" + std::to_string(++counter) + ".db");
  } else {
    choice.target = server().newDatabase();
  }
  auto db = openDatabase(choice);
  ensureSchema(*db);
  state.ResumeTiming();
  return db;
}

void report(benchmark::State& state) {
  state.counters["rows"] = static_cast<double>(year().rows);
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(year().rows) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_LedgerLoad(benchmark::State& state, DatabaseChoice::Engine engine) {
  DatabaseChoice choice{engine, ""};
  int counter = 0;
  for (auto _ : state) {
    auto db = freshDatabase(state, choice, counter);
    const LoadOutcome outcome = loadShop(*db, year().shop.path(), "bench");
    if (outcome.recordsAdded != year().rows) state.SkipWithError("not every record loaded");
  }
  report(state);
}

void BM_SqliteImportReference(benchmark::State& state) {
  DatabaseChoice choice{DatabaseChoice::Engine::kSqlite, ""};
  int counter = 1000;
  for (auto _ : state) {
    freshDatabase(state, choice, counter).reset();
    runOrFail({"sqlite3", choice.target, ".import --csv " + year().csv + " journal"}, state);
  }
  report(state);
}

void BM_PsqlCopyReference(benchmark::State& state) {
  DatabaseChoice choice{DatabaseChoice::Engine::kPostgres, ""};
  int counter = 0;
  for (auto _ : state) {
    freshDatabase(state, choice, counter).reset();
    runOrFail({"psql", "-q", "-d", choice.target, "-c",
               "\\copy journal (" + journalColumnList() + ") FROM '" + year().csv + "' WITH (FORMAT csv)"},
              state);
  }
  report(state);
}

BENCHMARK_CAPTURE(BM_LedgerLoad, SQLite, DatabaseChoice::Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SqliteImportReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_LedgerLoad, PostgreSQL, DatabaseChoice::Engine::kPostgres)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PsqlCopyReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace zemlo

BENCHMARK_MAIN();
