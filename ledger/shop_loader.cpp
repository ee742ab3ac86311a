/*
 * Takes a shop folder's dated archives in order of date, then its stock and its salespeople, and
 * writes each in a transaction of its own under the till's lock. An archive is compared with the
 * length and digest noted at its last load; only what follows that part is parsed, and the note is
 * renewed in the same commit as the new rows. A damaged file becomes a message in LoadOutcome and
 * the load goes on, while a database failure is rolled back and thrown, which ends the load.
 */
#include "shop_loader.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "archive_rows.h"
#include "common/datafiles/atomic_file.h"
#include "common/datafiles/price_list.h"
#include "common/base/runtime_error.h"
#include "common/datafiles/shop_settings.h"
#include "common/datafiles/stock_file.h"
#include "field_values.h"
#include "iso_dates.h"
#include "stock_rows.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// Tests set this to N to have the load stop dead before the N-th archive's
// commit, as a power cut or a kill would.
constexpr const char* kKillHook = "ZEMLO_LEDGER_KILL_BEFORE_COMMIT";

// closedOn is the date that archiveDate reads from the file's name, not a date from its contents.
struct Archive {
  std::string name, closedOn;
  fs::path path;
};

// What is loaded of an archive already.
struct Loaded {
  // Both describe the whole file as it stood at the last load, not just the part added then.
  int64_t bytes = 0, lines = 0;
  std::string digest;
};

std::vector<Archive> archivesIn(const fs::path& folder) {
  std::vector<Archive> archives;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (auto date = archiveDate(name); date && entry.is_regular_file()) archives.push_back({name, *date, entry.path()});
  }
  // A directory is listed in no set order; sorting by date and then by name makes the loads and
  // their messages come in the same order each time.
  std::ranges::sort(archives, [](const Archive& a, const Archive& b) {
    return std::tie(a.closedOn, a.name) < std::tie(b.closedOn, b.name);
  });
  return archives;
}

std::optional<Loaded> loadedPart(Database& db, const std::string& till, const std::string& archive) {
  std::vector<Row> rows =
      db.query("SELECT bytes, lines, digest FROM archives WHERE till = $1 AND archive = $2", {till, archive});
  if (rows.empty()) return std::nullopt;
  return Loaded{std::stoll(rows[0][0]), std::stoll(rows[0][1]), rows[0][2]};
}

// A last line without a line end counts as well: "a\nb" and "a\nb\n" both have 2 lines, and empty
// input has 0.
int64_t lineCount(std::string_view bytes) {
  int64_t lines = std::ranges::count(bytes, '\n');
  return lines + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

void rollbackQuietly(Database& db) {
  try {
    db.rollback();
  } catch (const DatabaseError&) {
    // The connection is gone; the server has dropped the transaction.
  }
}

void killHookBeforeCommit() {
  static int commits = 0;
  const char* hook = std::getenv(kKillHook);
  // An unchanged archive reaches this point and is counted too, but the stock and the salespeople
  // are not. SIGKILL cannot be caught, so no rollback or destructor runs. A value that is not a
  // number reads as 0 and never matches, since the count starts at 1.
  if (hook && ++commits == std::atoi(hook)) ::raise(SIGKILL);
}

// Must run in the same transaction as insertJournal. If the rows were committed without this note,
// the next load would insert the same lines again and fail on the journal's key.
void recordLoaded(Database& db, const std::string& till, const Archive& archive, std::string_view bytes) {
  db.query(
      "INSERT INTO archives (till, archive, closed_on, bytes, lines, digest) VALUES ($1, $2, $3, $4, $5, $6) "
      "ON CONFLICT (till, archive) DO UPDATE SET bytes = excluded.bytes, lines = excluded.lines, "
      "digest = excluded.digest",
      {till, archive.name, archive.closedOn, static_cast<int64_t>(bytes.size()), lineCount(bytes),
       bytesDigest(bytes)});
}

// The lines after the loaded part, and the number of the first of them. A
// loaded part that ended inside a line (no line end after its last line)
// leaves that line end to pass over.
std::string_view newPart(std::string_view bytes, const std::optional<Loaded>& loaded, long& firstLine) {
  if (!loaded) return bytes;
  std::string_view rest = bytes.substr(loaded->bytes);
  firstLine = static_cast<long>(loaded->lines) + 1;
  if (loaded->bytes > 0 && bytes[loaded->bytes - 1] != '\n') {
    if (rest.starts_with('\r')) rest.remove_prefix(1);
    if (rest.starts_with('\n')) rest.remove_prefix(1);
  }
  return rest;
}

bool unchangedPrefix(std::string_view bytes, const Loaded& loaded) {
  // A file shorter than its loaded part counts as changed, without working out a digest.
  return static_cast<int64_t>(bytes.size()) >= loaded.bytes &&
         bytesDigest(bytes.substr(0, loaded.bytes)) == loaded.digest;
}

// Loads what is new of one archive inside the current transaction; returns
// the records added, or a message when the archive is refused.
std::variant<int64_t, std::string> addArchive(Database& db, const std::string& till, const Archive& archive,
                                              std::string_view bytes) {
  const std::optional<Loaded> loaded = loadedPart(db, till, archive.name);
  if (loaded && !unchangedPrefix(bytes, *loaded))
    return archive.name + ": lines loaded before have changed since; nothing of it loaded";
  // Length and digest both agree, so there is nothing to add, and the caller commits an empty
  // transaction.
  if (loaded && loaded->bytes == static_cast<int64_t>(bytes.size())) return int64_t{0};
  long firstLine = 1;
  const std::string_view part = newPart(bytes, loaded, firstLine);
  std::vector<ArchiveRecord> records;
  try {
    // The whole part is parsed before the first insert, so one damaged line keeps out all of it.
    // Passing firstLine makes messages and stored line numbers refer to the file, not to the part.
    records = readArchiveRecords(part, archive.name, firstLine);
  } catch (const RuntimeError& error) {
    return std::string(error.what()) + ": a damaged line; nothing of " + archive.name + " loaded";
  }
  std::vector<JournalValues> rows;
  rows.reserve(records.size());
  for (const ArchiveRecord& record : records) rows.push_back(journalValues(till, archive.name, archive.closedOn, record));
  db.insertJournal(rows);
  // Given all the bytes, not just the new part, so that the next load checks everything loaded so
  // far.
  recordLoaded(db, till, archive, bytes);
  return static_cast<int64_t>(records.size());
}

void loadArchive(Database& db, const std::string& till, const Archive& archive, LoadOutcome& outcome) {
  // Read once, before the transaction. The digest, the length and the rows all come from this
  // copy, even if the file grows in the meantime, and the lock is not held while the disk is read.
  const std::optional<std::string> bytes = readWholeFile(archive.path);
  if (!bytes) {
    outcome.problems.push_back(archive.name + ": cannot be read; not loaded");
    ++outcome.archivesRefused;
    return;
  }
  db.begin();
  try {
    // Must come before addArchive looks up what is loaded. Otherwise two loaders of one till could
    // both find the same lines new. The stock and the salespeople use the same key.
    db.lock("zemlo-ledger till " + till);
    auto added = addArchive(db, till, archive, *bytes);
    if (auto* problem = std::get_if<std::string>(&added)) {
      rollbackQuietly(db);
      outcome.problems.push_back(*problem);
      ++outcome.archivesRefused;
      return;
    }
    killHookBeforeCommit();
    db.commit();
    const int64_t records = std::get<int64_t>(added);
    // Counted only after the commit, so the outcome never reports records that were rolled back.
    outcome.recordsAdded += records;
    if (records > 0) ++outcome.archivesLoaded;
  } catch (...) {
    rollbackQuietly(db);
    throw;
  }
}

void replaceStock(Database& db, const std::string& till, const std::vector<StockRow>& rows) {
  db.begin();
  try {
    db.lock("zemlo-ledger till " + till);
    // The old rows go in the same transaction that brings the new ones, so a failure part way
    // leaves the earlier stock in place. Rows of other tills are not touched.
    db.query("DELETE FROM stock WHERE till = $1", {till});
    for (const StockRow& r : rows) {
      db.query(
          "INSERT INTO stock (till, line, kind, code, description, wholesale_cents, sale_cents, min_max, stock, "
          "sold_to_date) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
          {till, int64_t{r.line}, r.kind, r.code, r.description, r.wholesaleCents, r.saleCents, r.minMax, r.stock,
           r.soldToDate});
    }
    db.commit();
  } catch (...) {
    rollbackQuietly(db);
    throw;
  }
}

void loadStock(Database& db, const fs::path& folder, const std::string& till, LoadOutcome& outcome) {
  const std::optional<std::string> priceList = readWholeFile(folder / kPriceListFile);
  if (!priceList) return;  // a shop without a price list has no stock to show
  // A missing or unreadable stock file counts as an empty one; the price list is still loaded.
  const std::string stockFile = readWholeFile(folder / kStockFile).value_or("");
  std::vector<StockRow> rows;
  try {
    // Parsed before anything is deleted, so damaged files leave the stock of the last load
    // standing.
    rows = readStockRows(*priceList, stockFile);
  } catch (const RuntimeError& error) {
    outcome.problems.push_back(std::string(error.what()) + ": the stock is not loaded");
    return;
  }
  replaceStock(db, till, rows);
  outcome.stockRows = rows.size();
}

void replaceSalespeople(Database& db, const std::string& till, const ShopSettings& settings) {
  db.begin();
  try {
    db.lock("zemlo-ledger till " + till);
    db.query("DELETE FROM salespeople WHERE till = $1", {till});
    for (size_t k = 0; k < settings.salespersonCode.size(); ++k) {
      // Slots count from 1, so index 0 becomes slot 1. The text is converted first because the
      // PostgreSQL connection is set to UTF-8.
      db.query("INSERT INTO salespeople (till, slot, code, name) VALUES ($1, $2, $3, $4)",
               {till, static_cast<int64_t>(k + 1), cp437ToUtf8(std::string(1, settings.salespersonCode[k])),
                trimmedUtf8(settings.salespersonName[k])});
    }
    db.commit();
  } catch (...) {
    rollbackQuietly(db);
    throw;
  }
}

// The salespeople's codes and names as the settings hold them now, so the
// report can name them; without a settings file the names stay as loaded.
void loadSalespeople(Database& db, const fs::path& folder, const std::string& till, LoadOutcome& outcome) {
  std::optional<ShopSettings> settings;
  try {
    settings = readShopSettings(SettingsExtent::kFinalize, folder);
  } catch (const RuntimeError& error) {
    outcome.problems.push_back(std::string(error.what()) + ": the salespeople's names are not loaded");
    return;
  }
  if (settings) replaceSalespeople(db, till, *settings);
}

}  // namespace

std::string bytesDigest(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  // The bytes are taken as unsigned, since a negative char would flip the upper bits of the hash
  // as well. Any change to this calculation would make stored digests differ and loaded archives
  // be refused.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  // Padded with zeros to 16 digits, so digests can be compared as text; empty input gives
  // cbf29ce484222325.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

LoadOutcome loadShop(Database& db, const fs::path& folder, const std::string& till) {
  LoadOutcome outcome;
  // The archives go first, so damage in the stock or settings files cannot hold back a closed day.
  for (const Archive& archive : archivesIn(folder)) loadArchive(db, till, archive, outcome);
  loadStock(db, folder, till, outcome);
  loadSalespeople(db, folder, till, outcome);
  return outcome;
}

}  // namespace zemlo
