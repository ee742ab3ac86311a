#include "journal_scan.h"

#include <optional>

#include "common/base/checked_arithmetic.h"
#include "data_lines.h"
#include "journal.h"

namespace zemlo {
namespace {

constexpr size_t kCodeColumn = 2;  // 0-based: columns 3-8
constexpr size_t kCodeWidth = 6;
// The quantity and the three prices stand before an expense's line total.
constexpr int kFieldsBeforeLineTotal = 4;

// The code of a line that counts for the stock figures, or nothing for a
// start or total record.
std::optional<std::string_view> stockCode(std::string_view line) {
  if (!line.empty() && (line[0] == '*' || line[0] == '#')) return std::nullopt;
  if (line.size() <= kCodeColumn) return std::nullopt;  // no code at all
  return line.substr(kCodeColumn, kCodeWidth);
}

// The part of a line after one blank-separated token.
std::string_view afterToken(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) <= 32) ++start;
  while (start < text.size() && static_cast<unsigned char>(text[start]) > 32) ++start;
  return text.substr(start);
}

// Adds the current line, whose code is known to count, to the sums. The
// numbers are taken as blank-separated tokens, so a price of a million or
// more, which widens its column, still leaves the line total in place.
void addLine(const DataLines& lines, JournalCodeSums& sums) {
  std::string_view line = lines.text();
  std::string_view fields = line.size() > kCodeColumn + kCodeWidth ? line.substr(kCodeColumn + kCodeWidth) : "";
  if (line[0] == '$') {
    for (int i = 0; i < kFieldsBeforeLineTotal; ++i) fields = afterToken(fields);
    const Amount expense = LineFields(lines, fields).readAmount();
    countedAt(lines.fileName(), lines.number(), [&] { sums.expenses += expense; });
  } else {
    const int64_t quantity = LineFields(lines, fields).readInteger();
    sums.quantity =
        countedAt(lines.fileName(), lines.number(), [&] { return checkedSum(sums.quantity, quantity); });
  }
}

}  // namespace

JournalCodeSums scanJournalForCode(std::string_view journal, std::string_view code) {
  JournalCodeSums sums;
  DataLines lines(journal, kJournalFile);
  while (lines.next()) {
    std::optional<std::string_view> lineCode = stockCode(lines.text());
    if (lineCode && *lineCode == code) addLine(lines, sums);
  }
  return sums;
}

JournalCodeIndex::JournalCodeIndex(std::string_view journal) {
  DataLines lines(journal, kJournalFile);
  addLines(lines);
}

JournalCodeIndex::JournalCodeIndex(DataLines& lines) { addLines(lines); }

void JournalCodeIndex::addLines(DataLines& lines) {
  while (lines.next()) {
    std::optional<std::string_view> lineCode = stockCode(lines.text());
    if (!lineCode) continue;
    byCode_.addLine(*lineCode, [&](JournalCodeSums& sums) { addLine(lines, sums); });
  }
}

JournalCodeSums JournalCodeIndex::sumsFor(std::string_view code) const {
  return byCode_.find(code);
}

}  // namespace zemlo
