/*
 * Turns the lines of a journal archive into records and each record into a row of values for a
 * table. Each line is parsed on its own, and its first record is filled in with a kind, amounts in
 * cents and whatever time or date can be read. Across lines the only state is the list of items
 * not yet closed by a total, which decides which of them are marked unfinished. Fields that could
 * not be read keep their unset values, which become nulls in the row.
 */
#include "archive_rows.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/base/calendar_texts.h"
#include "common/base/cp437.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/journal_reader.h"
#include "field_values.h"
#include "iso_dates.h"

namespace zemlo {
namespace {

// Splits at blanks and tabs. The words are views into `text`, so they are valid only as long as
// its bytes are.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  size_t pos = 0;
  while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(" \t", pos), text.size());
    found.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return found;
}

// Gives -1 unless the whole text is one number that fits an int: "12a", "" and an overflow all
// fail. "-5" does give -5, so callers test the sign.
int number(std::string_view text) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// "14:05" as hour and minute; both stay -1 when the word is no time.
void readTime(std::string_view word, ArchiveRecord& record) {
  const size_t colon = word.find(':');
  if (colon == std::string_view::npos) return;
  const int hour = number(word.substr(0, colon)), minute = number(word.substr(colon + 1));
  // Both halves are tested before either is stored, so a record never holds an hour without its
  // minute.
  if (hour < 0 || minute < 0) return;
  record.hour = hour;
  record.minute = minute;
}

// The start text " 3 Feb 95          14:05": day, month name, short year, time.
void readStartFields(std::string_view text, ArchiveRecord& record) {
  const std::vector<std::string_view> parts = words(text);
  if (parts.size() < 4) return;
  // Read before the date, so an unknown month name still leaves the time in the record.
  readTime(parts[3], record);
  int month = 0;
  for (size_t m = 0; m < kMonthNames.size(); ++m)
    if (kMonthNames[m] == parts[1]) month = static_cast<int>(m + 1);
  const int day = number(parts[0]), year = number(parts[2]);
  // With "3 Feb 95" the month is 2, the day 3 and the year 95 before fullYear widens it.
  if (month > 0 && day > 0 && year >= 0) record.startedOn = isoDate(fullYear(year), month, day);
}

const char* itemKind(char c) { return c == '@' ? "return" : c == '$' ? "expense" : "sale"; }

ArchiveRecord recordOf(const JournalRecord& read, std::string_view lineText, long line) {
  ArchiveRecord record;
  record.line = line;
  record.kindChar = read.kindChar;
  if (read.kind == JournalRecord::Kind::kStart) {
    record.kind = "start";
    readStartFields(read.startText, record);
  } else if (read.kind == JournalRecord::Kind::kItem) {
    record.kind = itemKind(read.kindChar);
    record.code = trimmedUtf8(read.code);
    record.quantity = read.quantity;
    record.wholesaleCents = centsOf(read.wholesalePrice);
    record.saleCents = centsOf(read.salePrice);
    record.unitCents = centsOf(read.unitPrice);
    record.lineCents = centsOf(read.lineTotal);
    // An item's time is taken from the last word of its line.
    if (const auto parts = words(lineText); !parts.empty()) readTime(parts.back(), record);
  } else {
    record.kind = "total";
    const JournalTotal& t = read.total;
    // journalValues writes these amounts in this same order, so both must change together.
    record.totalCents = {centsOf(t.cash),  centsOf(t.cheque),   centsOf(t.credit), centsOf(t.tax),
                         centsOf(t.total), centsOf(t.received), centsOf(t.change)};
  }
  return record;
}

// The record a line holds: the first one the daily-results reader finds
// in it, or nothing when it passes over the whole line.
std::optional<JournalRecord> lineRecord(std::string_view text, const std::string& fileName, long line) {
  DataReader reader(text, fileName);
  // The reader sees a single line, so it is told which line of the archive that is.
  reader.resumeAt(0, line);
  for (;;) {
    JournalRecord read = readJournalRecord(reader);
    if (read.kind == JournalRecord::Kind::kEnd) return std::nullopt;
    if (read.kind != JournalRecord::Kind::kSkipped) return read;
  }
}

void markUnfinished(std::vector<ArchiveRecord>& records, std::vector<size_t>& open) {
  for (size_t index : open) records[index].unfinished = true;
  open.clear();
}

}  // namespace

// `firstLine` is the number of the first line in `bytes`: with 101, the third line becomes 103.
// Bytes that end between items and their total leave those items unfinished.
std::vector<ArchiveRecord> readArchiveRecords(std::string_view bytes, const std::string& fileName,
                                              long firstLine) {
  std::vector<ArchiveRecord> records;
  std::vector<size_t> open;  // the items since the last total record
  DataLines lines(bytes, fileName);
  while (lines.next()) {
    const long line = firstLine + lines.number() - 1;
    std::optional<JournalRecord> read = lineRecord(lines.text(), fileName, line);
    if (!read) continue;
    records.push_back(recordOf(*read, lines.text(), line));
    // An index stays valid when the vector grows, where a pointer might not.
    if (read->kind == JournalRecord::Kind::kItem) open.push_back(records.size() - 1);
    if (read->kind == JournalRecord::Kind::kTotal) open.clear();
    // A new start before any total means the items still open were never completed.
    if (read->kind == JournalRecord::Kind::kStart) markUnfinished(records, open);
  }
  markUnfinished(records, open);
  return records;
}

// The values go in by position, so the order of the add calls is the order of the columns.
JournalValues journalValues(const std::string& till, const std::string& archive, const std::string& closedOn,
                            const ArchiveRecord& r) {
  const bool item = r.kind != "start" && r.kind != "total", total = r.kind == "total";
  JournalValues values;
  values.reserve(kJournalColumnCount);
  // An absent value becomes null, not zero: a start record has a null quantity, while a sale of 0
  // keeps its 0.
  auto add = [&](bool present, Param value) { values.push_back(present ? std::move(value) : Param(nullptr)); };
  for (const std::string* text : {&till, &archive}) add(true, *text);
  add(true, int64_t{r.line});
  add(true, r.kind);
  add(true, closedOn);
  add(true, int64_t{r.unfinished});
  add(true, cp437ToUtf8(std::string(1, r.kindChar)));
  add(item, r.code);
  for (int64_t value : {r.quantity, r.wholesaleCents, r.saleCents, r.unitCents, r.lineCents}) add(item, value);
  // Midnight's hour 0 is a real value; only the unset -1 becomes null.
  for (int value : {r.hour, r.minute}) add(value >= 0, int64_t{value});
  add(!r.startedOn.empty(), r.startedOn);
  for (int64_t amount : r.totalCents) add(total, amount);
  return values;
}

}  // namespace zemlo
