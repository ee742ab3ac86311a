// Database: the one interface the ledger talks to, with an SQLite and a
// PostgreSQL implementation behind it.
//
// Every statement is written once and runs on both engines: parameters are
// written $1, $2, ... and always bound, never pasted into the text; results
// come back as text, a NULL as an empty text. What differs between the
// engines stays behind this interface: how a write transaction is begun,
// how concurrent loaders are kept apart and how many journal rows go in at
// once (prepared inserts in SQLite, COPY in PostgreSQL).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zemlo {

// A bound value: NULL, a whole number or a text (UTF-8).
using Param = std::variant<std::nullptr_t, int64_t, std::string>;
using Row = std::vector<std::string>;

// What a failed connection or statement throws. The message never holds
// a password.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The journal table's columns in the order insertJournal takes them.
inline constexpr const char* kJournalColumns[] = {
    "till",       "archive",      "line",           "kind",         "closed_on",
    "unfinished", "kind_char",    "code",           "quantity",     "wholesale_cents",
    "sale_cents", "unit_cents",   "line_cents",     "hour",         "minute",
    "started_on", "cash_cents",   "cheque_cents",   "credit_cents", "tax_cents",
    "total_cents", "received_cents", "change_cents"};
inline constexpr size_t kJournalColumnCount = std::size(kJournalColumns);
using JournalValues = std::vector<Param>;  // kJournalColumnCount values

class Database {
 public:
  virtual ~Database() = default;

  // Runs statements that take no parameters (several, separated by ";").
  virtual void execute(const std::string& sql) = 0;
  // Runs one statement with its parameters and returns its rows.
  virtual std::vector<Row> query(const std::string& sql, const std::vector<Param>& params = {}) = 0;

  // A write transaction: no other loader writes until it ends.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // Inside a transaction, waits until no other transaction holds the same
  // key, and holds it until this one ends.
  virtual void lock(const std::string& key) = 0;

  // Adds journal rows inside the current transaction, as fast as the
  // engine allows.
  virtual void insertJournal(const std::vector<JournalValues>& rows) = 0;
};

// The comma-separated journal column names, for statements that list them.
std::string journalColumnList();

}  // namespace zemlo
