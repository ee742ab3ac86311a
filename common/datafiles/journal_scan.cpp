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

JournalCodeIndex::JournalCodeIndex(std::string_view journal) : parts_(1) {
  DataLines lines(journal, kJournalFile);
  addLines(0, lines, 0);
}

JournalCodeIndex::JournalCodeIndex(DataLines& lines) : parts_(1) { addLines(0, lines, 0); }

JournalCodeIndex JournalCodeIndex::inParts(size_t parts) { return JournalCodeIndex(parts); }

// A hash of the code other than the one its part's table slots come from,
// so the codes of one part still spread over all of that table's slots.
size_t JournalCodeIndex::partOf(std::string_view code) const {
  if (parts_.size() == 1) return 0;
  const uint64_t key = codeKey(code);
  const uint64_t hash = (key ^ (key >> 31)) * 0xD6E8FEB86659FD93ull;
  return static_cast<size_t>((static_cast<unsigned __int128>(hash) * parts_.size()) >> 64);
}

void JournalCodeIndex::addLines(size_t part, DataLines& lines, long linesBefore) {
  CodeIndex<JournalCodeSums>& byCode = parts_[part].byCode;
  while (lines.next()) {
    std::optional<std::string_view> lineCode = stockCode(lines.text());
    if (!lineCode || partOf(*lineCode) != part) continue;
    byCode.addLine(*lineCode, [&](JournalCodeSums& sums) {
      try {
        addLine(lines, sums);
      } catch (const RuntimeError& error) {  // named at its line of the whole journal
        if (linesBefore == 0) throw;
        throw RuntimeError(error.code(), error.file(), linesBefore + error.line(), error.reason());
      }
    });
  }
}

void JournalCodeIndex::addWholeLines(size_t part, std::string_view bytes) {
  DataLines lines(bytes, kJournalFile);
  addLines(part, lines, parts_[part].linesBefore);
  parts_[part].linesBefore += lines.number();
}

void JournalCodeIndex::add(std::string_view bytes) {
  for (size_t part = 0; part < parts_.size(); ++part) add(part, bytes);
}

void JournalCodeIndex::finish() {
  for (size_t part = 0; part < parts_.size(); ++part) finish(part);
}

void JournalCodeIndex::add(size_t part, std::string_view bytes) {
  Part& p = parts_[part];
  if (p.markMet) return;
  if (const size_t mark = bytes.find(kEndOfFileMark); mark != bytes.npos) {
    bytes = bytes.substr(0, mark);
    p.markMet = true;
  }
  if (!p.cutLine.empty()) {
    const size_t end = bytes.find('\n');
    p.cutLine.append(bytes.substr(0, end == bytes.npos ? bytes.size() : end + 1));
    if (end == bytes.npos) return;
    addWholeLines(part, p.cutLine);
    p.cutLine.clear();
    bytes.remove_prefix(end + 1);
  }
  const size_t lastEnd = bytes.rfind('\n');
  if (lastEnd != bytes.npos) addWholeLines(part, bytes.substr(0, lastEnd + 1));
  p.cutLine.assign(bytes.substr(lastEnd == bytes.npos ? 0 : lastEnd + 1));
}

void JournalCodeIndex::finish(size_t part) {
  Part& p = parts_[part];
  if (!p.cutLine.empty()) addWholeLines(part, p.cutLine);
  p.cutLine.clear();
}

JournalCodeSums JournalCodeIndex::sumsFor(std::string_view code) const {
  return parts_[partOf(code)].byCode.find(code);
}

}  // namespace zemlo
