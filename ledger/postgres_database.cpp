/*
 * Talks to the server over one libpq connection, opened by the constructor and closed by the
 * destructor. Queries send their parameters apart from the SQL and return rows of text; journal
 * rows are gathered into chunks of text and streamed with COPY. A failed call becomes a
 * DatabaseError that carries libpq's message for the connection. Transactions are the caller's
 * business, and lock needs one open, since its lock lasts only as long as the transaction.
 */
#include "postgres_database.h"

#include <libpq-fe.h>

#include <memory>

#include "database_url.h"

namespace zemlo {
namespace {

// A chunk is sent once it reaches 65536 bytes, so it passes that size by less than one row.
constexpr size_t kCopyChunk = 1 << 16;

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq prints notices to stderr by default, such as the one for CREATE TABLE IF NOT EXISTS on a
// table that exists; this drops them.
void ignoreNotice(void*, const char*) {}

// libpq's message on one line: its line breaks and tabs become spaces.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\t') c = ' ';
    if (c != ' ' || line.empty() || line.back() != ' ') line += c;
  }
  return line;
}

// A value in COPY's text form: NULL as \N, the separators escaped.
void appendCopyValue(std::string& out, const Param& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) {
    out += std::to_string(*number);
    return;
  }
  const auto* text = std::get_if<std::string>(&value);
  // NULL goes out as a bare \N. A text that reads \N has its backslash doubled below, so the two
  // stay distinct.
  if (!text) {
    out += "\\N";
    return;
  }
  for (char c : *text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& url) {
  conn_ = PQconnectdb(url.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish frees it. The
    // destructor does not run when a constructor throws, hence the PQfinish here.
    const std::string reason = trimmed(conn_ ? PQerrorMessage(conn_) : "out of memory");
    PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseError("cannot reach " + redactedDatabaseUrl(url) + ": " + reason);
  }
  PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
  execute("SET client_encoding TO 'UTF8'; SET DateStyle TO ISO");
}

PostgresDatabase::~PostgresDatabase() { PQfinish(conn_); }

void PostgresDatabase::fail(const std::string& what) const {
  throw DatabaseError(what + ": " + trimmed(PQerrorMessage(conn_)));
}

void PostgresDatabase::execute(const std::string& sql) {
  Result result(PQexec(conn_, sql.c_str()));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail("PostgreSQL");
}

std::vector<Row> PostgresDatabase::query(const std::string& sql, const std::vector<Param>& params) {
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (size_t i = 0; i < params.size(); ++i) {
    if (const auto* number = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&params[i])) texts[i] = *text;
    // The pointers stay good because texts got its full size beforehand. A null parameter keeps
    // its null pointer, which libpq sends as SQL NULL.
    if (!std::holds_alternative<std::nullptr_t>(params[i])) values[i] = texts[i].c_str();
  }
  Result result(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                             nullptr, nullptr, 0));
  const ExecStatusType status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail("PostgreSQL");
  std::vector<Row> rows(PQntuples(result.get()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // PQgetvalue gives an empty string for NULL, so callers cannot tell NULL from empty text.
    for (int c = 0; c < PQnfields(result.get()); ++c) rows[r].push_back(PQgetvalue(result.get(), r, c));
  }
  return rows;
}

void PostgresDatabase::lock(const std::string& key) {
  query("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {key});
}

void PostgresDatabase::putCopyData(const std::string& chunk) {
  if (PQputCopyData(conn_, chunk.data(), static_cast<int>(chunk.size())) != 1) fail("PostgreSQL COPY");
}

void PostgresDatabase::insertJournal(const std::vector<JournalValues>& rows) {
  Result start(PQexec(conn_, ("COPY journal (" + journalColumnList() + ") FROM STDIN").c_str()));
  if (PQresultStatus(start.get()) != PGRES_COPY_IN) fail("PostgreSQL COPY");
  std::string chunk;
  for (const JournalValues& values : rows) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) chunk += '\t';
      appendCopyValue(chunk, values[i]);
    }
    chunk += '\n';
    if (chunk.size() >= kCopyChunk) {
      putCopyData(chunk);
      chunk.clear();
    }
  }
  if (!chunk.empty()) putCopyData(chunk);
  if (PQputCopyEnd(conn_, nullptr) != 1) fail("PostgreSQL COPY");
  // The outcome of the whole COPY arrives only here. The results must then be read until null
  // before the connection takes another command.
  Result end(PQgetResult(conn_));
  const bool ok = PQresultStatus(end.get()) == PGRES_COMMAND_OK;
  while (Result more{PQgetResult(conn_)}) {
  }
  if (!ok) fail("PostgreSQL COPY");
}

}  // namespace zemlo
