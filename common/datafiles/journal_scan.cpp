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
  addLines(lines, 0);
}

JournalCodeIndex::JournalCodeIndex(DataLines& lines) { addLines(lines, 0); }

void JournalCodeIndex::addLines(DataLines& lines, long linesBefore) {
  while (lines.next()) {
    std::optional<std::string_view> lineCode = stockCode(lines.text());
    if (!lineCode) continue;
    byCode_.addLine(*lineCode, [&](JournalCodeSums& sums) {
      try {
        addLine(lines, sums);
      } catch (const RuntimeError& error) {  // named at its line of the whole journal
        if (linesBefore == 0) throw;
        throw RuntimeError(error.code(), error.file(), linesBefore + error.line(), error.reason());
      }
    });
  }
}

void JournalCodeIndex::addWholeLines(std::string_view bytes) {
  DataLines lines(bytes, kJournalFile);
  addLines(lines, linesBefore_);
  linesBefore_ += lines.number();
}

void JournalCodeIndex::add(std::string_view bytes) {
  if (markMet_) return;
  if (const size_t mark = bytes.find(kEndOfFileMark); mark != bytes.npos) {
    bytes = bytes.substr(0, mark);
    markMet_ = true;
  }
  if (!cutLine_.empty()) {
    const size_t end = bytes.find('\n');
    cutLine_.append(bytes.substr(0, end == bytes.npos ? bytes.size() : end + 1));
    if (end == bytes.npos) return;
    addWholeLines(cutLine_);
    cutLine_.clear();
    bytes.remove_prefix(end + 1);
  }
  const size_t lastEnd = bytes.rfind('\n');
  if (lastEnd != bytes.npos) addWholeLines(bytes.substr(0, lastEnd + 1));
  cutLine_.assign(bytes.substr(lastEnd == bytes.npos ? 0 : lastEnd + 1));
}

void JournalCodeIndex::finish() {
  if (!cutLine_.empty()) addWholeLines(cutLine_);
  cutLine_.clear();
}

JournalCodeSums JournalCodeIndex::sumsFor(std::string_view code) const {
  return byCode_.find(code);
}

}  // namespace zemlo
