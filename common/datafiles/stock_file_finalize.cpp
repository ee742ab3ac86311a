#include "stock_file_finalize.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

#include "checked_arithmetic.h"
#include "data_writer.h"

namespace zemlo {
namespace {

constexpr size_t kCodeColumn = 1;  // 0-based: columns 2-7
constexpr size_t kCodeWidth = 6;
constexpr size_t kMinMaxWidth = 4;
constexpr size_t kCountsColumn = kCodeColumn + kCodeWidth;          // column 8 on
constexpr size_t kSoldColumn = kCountsColumn + kMinMaxWidth;        // column 12 on

std::string_view from(std::string_view text, size_t column) {
  return column < text.size() ? text.substr(column) : std::string_view();
}

// The line's code, or nothing when the line is too short to hold one.
std::optional<std::string_view> lineCode(std::string_view text) {
  if (text.size() <= kCodeColumn) return std::nullopt;
  return text.substr(kCodeColumn, kCodeWidth);
}

// w.amount(value, 2, width): the figures of a stock line are whole cents,
// which are written here from 64-bit digits; any other value is rounded
// by the writer.
void writeCents(DataWriter& w, Amount value, int width) {
  const int64_t micros = value.micros();
  constexpr int64_t kMicrosPerCent = Amount::kScale / 100;
  if (micros % kMicrosPerCent != 0 || micros == INT64_MIN) {
    w.amount(value, 2, width);
    return;
  }
  uint64_t cents = static_cast<uint64_t>(micros < 0 ? -micros : micros) / kMicrosPerCent;
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end - 3;
  p[1] = static_cast<char>('0' + cents / 10 % 10);
  p[2] = static_cast<char>('0' + cents % 10);
  p[0] = '.';
  cents /= 100;
  do *--p = static_cast<char>('0' + cents % 10);
  while (cents /= 10);
  if (micros < 0) *--p = '-';
  w.text(std::string_view(p, static_cast<size_t>(end - p)), width);
}

// Kind, code and the four counts in the finalize line's columns 1-38.
void writeKindCodeCounts(DataWriter& w, const StockEntry& e) {
  // A code cut short by a short line still takes its six columns, or the
  // next read would take the counts for the code and the amount for a count.
  w.character(e.isExpense() ? '$' : ' ').text(e.code);
  w.repeat(' ', static_cast<int>(kCodeWidth - std::min(e.code.size(), kCodeWidth))).integer(e.minMaxStock, 4);
  w.character(' ').integer(e.soldThisPeriod, 7).character(' ').integer(e.stock, 8);
  w.character(' ').integer(e.soldToDate, 9);
}

}  // namespace

bool isNewSoldCount(std::set<std::tuple<std::string, int64_t, int64_t>>& counted, std::string_view code,
                    int64_t stock, int64_t soldToDate) {
  return counted.emplace(std::string(code), stock, soldToDate).second;
}

std::string formatStockCopy(std::string_view stockFile) {
  DataLines lines(stockFile, kStockFile);
  DataWriter w;
  w.reserve(stockFile.size() + 16);
  writeStockCopy(lines, w);
  return w.take();
}

void writeStockCopy(DataLines& lines, DataWriter& w, const std::function<void()>& lineWritten) {
  while (lines.next()) {
    std::string_view text = lines.text();
    LineFields counts(lines, from(text, kSoldColumn));
    counts.readInteger();  // the count being reset; it must still be a number
    w.text(text.substr(0, kSoldColumn)).integer(0, 8);
    w.text(from(text, kSoldColumn).substr(counts.position())).endLine();
    if (lineWritten) lineWritten();
  }
}

std::string formatFinalizeStockLine(const StockEntry& e) {
  DataWriter w;
  writeFinalizeStockLine(w, e);
  return w.take();
}

void writeFinalizeStockLine(DataWriter& w, const StockEntry& e) {
  writeKindCodeCounts(w, e);
  w.character(' ');
  writeCents(w, e.wholesalePrice, 7);
  if (e.isExpense()) {
    w.text(kExpenseFiller);
  } else {
    w.character(' ');
    writeCents(w, e.periodValueWholesale, 9);
    w.text("  |");
    writeCents(w, e.salePrice, 8);
    w.character(' ');
    writeCents(w, e.periodValueSale, 10);
  }
}

StockFileIndex::StockFileIndex(std::string_view stockCopy, const std::string& fileName) {
  DataLines lines(stockCopy, fileName);
  byCode_.reserve(stockCopy.size() / 70);
  while (lines.next()) addLine(lines);
}

StockFileIndex::StockFileIndex(DataLines& lines, size_t expectedCodes) {
  byCode_.reserve(expectedCodes);
  while (lines.next()) addLine(lines);
}

void StockFileIndex::addLine(DataLines& lines) {
  std::optional<std::string_view> code = lineCode(lines.text());
  if (!code) return;
  // The line is read while its code's slot comes into the cache.
  byCode_.prefetch(*code);
  int64_t stock = 0, soldToDate = 0;
  Amount amount;
  std::optional<RuntimeError> unreadable;
  try {
    LineFields r(lines, from(lines.text(), kCountsColumn));
    r.readInteger();  // min/max stock number: the price list's is written
    r.readInteger();  // sold this period: counted anew from the journal
    stock = r.readInteger();
    soldToDate = r.readInteger();
    amount = r.readAmount();
  } catch (const RuntimeError& error) {
    unreadable = error;
  }
  byCode_.addLine(*code, [&](CodeFigures& record) {
    if (unreadable) throw *unreadable;
    PreviousStock& previous = record.figures;
    previous.stock = stock;
    if (isNewCount(record, stock, soldToDate))
      previous.soldToDate =
          countedAt(lines.fileName(), lines.number(), [&] { return checkedSum(previous.soldToDate, soldToDate); });
    previous.amount = amount;
  });
}

// True, and the counts noted, when no earlier line of the code carried the
// same stock and sold to date (the rule of isNewSoldCount).
bool StockFileIndex::isNewCount(CodeFigures& code, int64_t stock, int64_t soldToDate) {
  if (!code.seen) {
    code.seen = true;
    code.firstStock = stock;
    code.firstSold = soldToDate;
    return true;
  }
  if (code.firstStock == stock && code.firstSold == soldToDate) return false;
  uint32_t last = 0;  // the chain's last link, 0 while it is empty
  for (uint32_t at = code.moreCounts; at != 0; at = further_[at - 1].next) {
    if (further_[at - 1].stock == stock && further_[at - 1].soldToDate == soldToDate) return false;
    last = at;
  }
  further_.push_back({stock, soldToDate, 0});
  (last == 0 ? code.moreCounts : further_[last - 1].next) = static_cast<uint32_t>(further_.size());
  return true;
}

PreviousStock StockFileIndex::previousFor(std::string_view code) const {
  return byCode_.findNear(code, nextCode_).figures;
}

StockCloseLine readStockCloseLine(const DataLines& lines) {
  StockCloseLine line;
  std::string_view text = lines.text();
  StockEntry& e = line.entry;
  e.kind = text.empty() ? ' ' : text[0];
  e.code = std::string(lineCode(text).value_or(""));
  LineFields r(lines, from(text, kCountsColumn));
  e.minMaxStock = r.readInteger();
  e.soldThisPeriod = r.readInteger();
  e.stock = r.readInteger();
  e.soldToDate = r.readInteger();
  e.wholesalePrice = r.readAmount();
  line.rest = from(text, kCountsColumn).substr(r.position());
  return line;
}

std::string formatStockCloseLine(const StockCloseLine& line) {
  DataWriter w;
  writeStockCloseLine(w, line);
  return w.take();
}

void writeStockCloseLine(DataWriter& w, const StockCloseLine& line) {
  writeKindCodeCounts(w, line.entry);
  if (line.entry.isExpense()) {
    w.text("    0.00");
  } else {
    w.character(' ');
    writeCents(w, line.entry.wholesalePrice, 7);
  }
  w.text(line.rest);
}

}  // namespace zemlo
