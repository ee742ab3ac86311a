#include "stock_file_finalize.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

#include "common/base/checked_arithmetic.h"
#include "data_writer.h"
#include "fixed_column_fields.h"
#include "fixed_column_line.h"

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

// The fields of one stock line put together in a buffer of their own and
// added to the writer in one piece: a million lines written field by field
// would go through the writer's string some twenty times each. Fields are
// written as the writer writes them; whatever does not fit the buffer, and
// an amount that is not in whole cents, goes to the writer itself.
class StockLineBuffer {
 public:
  explicit StockLineBuffer(DataWriter& w) : w_(w) {}
  StockLineBuffer(const StockLineBuffer&) = delete;
  StockLineBuffer& operator=(const StockLineBuffer&) = delete;

  StockLineBuffer& character(char c) { return text(std::string_view(&c, 1)); }
  // Right-justified in width columns, whole when longer.
  StockLineBuffer& text(std::string_view value, int width = 0) {
    const size_t padding = static_cast<size_t>(std::max(0, width - static_cast<int>(value.size())));
    if (used_ + padding + value.size() > sizeof buffer_) {
      flush();
      w_.text(value, width);
      return *this;
    }
    std::memset(buffer_ + used_, ' ', padding);
    if (!value.empty()) std::memcpy(buffer_ + used_ + padding, value.data(), value.size());
    used_ += padding + value.size();
    return *this;
  }
  StockLineBuffer& integer(int64_t value, int width) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return text(std::string_view(digits, static_cast<size_t>(end - digits)), width);
  }
  // As DataWriter::amount(value, 2, width).
  StockLineBuffer& cents(Amount value, int width) {
    const int64_t micros = value.micros();
    constexpr int64_t kMicrosPerCent = Amount::kScale / 100;
    if (micros % kMicrosPerCent != 0 || micros == INT64_MIN) {
      flush();
      w_.amount(value, 2, width);
      return *this;
    }
    uint64_t cents = static_cast<uint64_t>(micros < 0 ? -micros : micros) / kMicrosPerCent;
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end - 3;
    p[0] = '.';
    p[1] = static_cast<char>('0' + cents / 10 % 10);
    p[2] = static_cast<char>('0' + cents % 10);
    cents /= 100;
    do *--p = static_cast<char>('0' + cents % 10);
    while (cents /= 10);
    if (micros < 0) *--p = '-';
    return text(std::string_view(p, static_cast<size_t>(end - p)), width);
  }
  // Adds what the buffer holds to the writer; call at the line's end.
  void flush() {
    w_.text(std::string_view(buffer_, used_));
    used_ = 0;
  }

 private:
  DataWriter& w_;
  char buffer_[160];
  size_t used_ = 0;
};

// The fields of a plain stock line, RECORD's or finalize's: each number
// right-justified in fixed columns, the fields ending in the same columns
// in both forms. A plain line is read from its columns at once; any other
// line (a field widened, moved or holding other than digits) is read token
// by token as before, so values and errors stay those of that reading.
constexpr size_t kFieldEnds[] = {11, 19, 28, 38, 46};  // one past each field, 0-based
constexpr size_t kPlainFieldsEnd = 46;                // after the wholesale price or expense total

struct PlainStockFields {
  int64_t counts[4];  // min/max stock, sold this period, stock, sold to date
  Amount amount;      // wholesale price or expense total
};

// The fields of a plain line, or false when it is not one.
bool readPlainStockFields(std::string_view text, PlainStockFields& fields) {
  FixedColumnFields f(text, kCountsColumn);
  for (size_t k = 0; k < 4; ++k) {
    if (!f.integer(kFieldEnds[k], fields.counts[k])) return false;
  }
  return f.amount(kPlainFieldsEnd, fields.amount) && f.tokenEndsHere();
}

constexpr size_t kFinalizeLineWidth = 78;

// Kind, code, the four counts and the wholesale price (or the expense
// total, or "0.00" for it when clearExpense) in columns 1-46 of a line
// filled with blanks. False when a field does not fit its columns.
bool putPlainStart(char* line, const StockEntry& e, Amount amount, bool clearExpense) {
  if (e.code.size() != kCodeWidth) return false;
  line[0] = e.isExpense() ? '$' : ' ';
  std::memcpy(line + kCodeColumn, e.code.data(), kCodeWidth);
  FixedColumnLine f(line);
  if (!f.integer(kFieldEnds[0], 4, e.minMaxStock) || !f.integer(kFieldEnds[1], 7, e.soldThisPeriod) ||
      !f.integer(kFieldEnds[2], 8, e.stock) || !f.integer(kFieldEnds[3], 9, e.soldToDate))
    return false;
  return f.cents(kPlainFieldsEnd, 7, clearExpense && e.isExpense() ? Amount() : amount);
}

// The whole 78-character finalize line of an entry whose every figure fits
// its columns; false for any other.
bool putPlainFinalizeLine(char* line, const StockEntry& e) {
  std::memset(line, ' ', kFinalizeLineWidth);
  if (!putPlainStart(line, e, e.wholesalePrice, false)) return false;
  if (e.isExpense()) {
    std::memcpy(line + kPlainFieldsEnd, kExpenseFiller.data(), kExpenseFiller.size());
    return true;
  }
  FixedColumnLine f(line);
  line[58] = '|';
  return f.cents(56, 9, e.periodValueWholesale) && f.cents(67, 8, e.salePrice) &&
         f.cents(kFinalizeLineWidth, 10, e.periodValueSale);
}

// Kind, code and the four counts in the finalize line's columns 1-38.
void writeKindCodeCounts(StockLineBuffer& w, const StockEntry& e) {
  // A code cut short by a short line still takes its six columns, or the
  // next read would take the counts for the code and the amount for a count.
  w.character(e.isExpense() ? '$' : ' ').text(e.code);
  w.text("", static_cast<int>(kCodeWidth - std::min(e.code.size(), kCodeWidth))).integer(e.minMaxStock, 4);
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

namespace {

// The copy of a line whose sold-this-period count stands plainly in its
// columns, with its line end, made in buf (of size bytes) and returned;
// empty for any other line.
constexpr size_t kCopyLineRoom = 160;  // the longest copy line made in place, with its line end

std::string_view plainStockCopyLine(std::string_view text, char* buf, size_t size) {
  constexpr std::string_view kZeroCount = "       0";
  FixedColumnFields sold(text, kSoldColumn);
  int64_t count;
  if (text.size() + 2 > size || !sold.integer(kFieldEnds[1], count) || !sold.tokenEndsHere()) return {};
  std::memcpy(buf, text.data(), text.size());
  std::memcpy(buf + kSoldColumn, kZeroCount.data(), kZeroCount.size());
  std::memcpy(buf + text.size(), "\r\n", 2);
  return std::string_view(buf, text.size() + 2);
}

}  // namespace

void writeStockCopy(DataLines& lines, DataWriter& w, const std::function<void()>& lineWritten) {
  char buf[kCopyLineRoom];
  while (lines.next()) {
    std::string_view text = lines.text();
    if (std::string_view copy = plainStockCopyLine(text, buf, sizeof buf); !copy.empty()) {
      w.text(copy);
    } else {
      LineFields counts(lines, from(text, kSoldColumn));
      counts.readInteger();  // the count being reset; it must still be a number
      w.text(text.substr(0, kSoldColumn)).integer(0, 8);
      w.text(from(text, kSoldColumn).substr(counts.position())).endLine();
    }
    if (lineWritten) lineWritten();
  }
}

std::string formatFinalizeStockLine(const StockEntry& e) {
  DataWriter w;
  writeFinalizeStockLine(w, e);
  return w.take();
}

void writeFinalizeStockLine(DataWriter& writer, const StockEntry& e) {
  char plain[kFinalizeLineWidth];
  if (putPlainFinalizeLine(plain, e)) {
    writer.text(std::string_view(plain, sizeof plain));
    return;
  }
  StockLineBuffer w(writer);
  writeKindCodeCounts(w, e);
  w.character(' ').cents(e.wholesalePrice, 7);
  if (e.isExpense()) {
    w.text(kExpenseFiller);
  } else {
    w.character(' ').cents(e.periodValueWholesale, 9).text("  |").cents(e.salePrice, 8);
    w.character(' ').cents(e.periodValueSale, 10);
  }
  w.flush();
}

StockFileIndex::StockFileIndex(std::string_view stockCopy, const std::string& fileName) : parts_(1) {
  DataLines lines(stockCopy, fileName);
  parts_[0].reserve(stockCopy.size() / 70);
  addLines(lines);
}

StockFileIndex::StockFileIndex(DataLines& lines, size_t expectedCodes) : parts_(1) {
  parts_[0].reserve(expectedCodes);
  addLines(lines);
}

StockFileIndex::StockFileIndex(size_t parts, size_t expectedCodes) : parts_(std::clamp<size_t>(parts, 1, kMaxParts)) {
  // A part's share of the codes varies a little with the hash: a few
  // hundred over the mean at a million codes.
  const size_t share = expectedCodes / parts_.size();
  const size_t spare = parts_.size() == 1 ? 0 : 64 + 4 * static_cast<size_t>(std::sqrt(double(share)));
  for (StockCodeTable& part : parts_) part.reserve(share + spare);
}

// Bits of a hash of the code that the table's own slots do not use: a
// part's codes still spread over all of its slots.
size_t StockFileIndex::partOf(uint64_t key) const {
  if (parts_.size() == 1) return 0;
  const uint64_t hash = (key ^ (key >> 29)) * 0xD6E8FEB86659FD93ull;
  return size_t(((hash >> 32) * parts_.size()) >> 32);
}

// The lines are read a batch at a time, and the slots of a batch's codes
// are loaded into the cache while the rest of the batch is read: a code's
// slot in an index of a million codes is mostly out of the cache.
void StockFileIndex::addLines(DataLines& lines) {
  constexpr size_t kBatch = 32;
  std::array<ReadLine, kBatch> batch;
  std::array<long, kBatch> numbers;
  std::vector<RuntimeError> unreadable;
  for (bool more = true; more;) {
    size_t n = 0;
    unreadable.clear();
    while (n < kBatch && (more = lines.next())) {
      if (!readLine(lines, lines.text(), batch[n], unreadable)) continue;
      numbers[n] = lines.number();
      prefetch(batch[n]);
      ++n;
    }
    for (size_t i = 0; i < n; ++i) {
      const uint32_t error = batch[i].unreadable;
      addReadLine(batch[i], numbers[i], error != 0 ? &unreadable[error - 1] : nullptr, lines.fileName());
    }
  }
}

void StockFileIndex::addReadLine(const ReadLine& line, long lineNumber, const RuntimeError* error,
                                 const std::string& fileName) {
  StockCodeTable& part = parts_[partOf(line.key)];
  if (error) return part.addUnreadable(line.key, *error);
  part.addLine(line.key, line.stock, line.soldToDate, line.amount, fileName, lineNumber);
}

// The line read as its copy line: a plain line from its own columns (its
// copy differs only in the count that is reset, which the index does not
// take), any other as writeStockCopy writes it.
bool StockFileIndex::readAsCopyLine(const DataLines& lines, ReadLine& line, std::vector<RuntimeError>& unreadable) {
  const std::string_view text = lines.text();
  if (text.size() + 2 <= kCopyLineRoom && readPlainCopyLine(text, static_cast<uint32_t>(lines.number()), line))
    return true;
  char buf[kCopyLineRoom];
  if (std::string_view copy = plainStockCopyLine(text, buf, sizeof buf); !copy.empty())
    return readLine(lines, copy.substr(0, copy.size() - 2), line, unreadable);
  LineFields counts(lines, from(text, kSoldColumn));
  counts.readInteger();  // the count being reset; it must still be a number
  DataWriter w;
  w.text(text.substr(0, kSoldColumn)).integer(0, 8).text(from(text, kSoldColumn).substr(counts.position()));
  return readLine(lines, w.bytes(), line, unreadable);
}

// A plain line's fields lie in its first kPlainFieldsEnd + 1 bytes: where
// no carriage return cuts the text before them, the bytes up to the line
// feed read as the text does. A longer line, which the copy does not make
// in place, is left to the walker's reading.
bool StockFileIndex::readPlainCopyLine(std::string_view bytes, uint32_t number, ReadLine& line) {
  PlainStockFields plain;
  if (bytes.size() <= kPlainFieldsEnd || bytes.size() + 2 > kCopyLineRoom ||
      std::memchr(bytes.data(), '\r', kPlainFieldsEnd + 1) || !readPlainStockFields(bytes, plain))
    return false;
  line.key = codeKey(bytes.substr(kCodeColumn, kCodeWidth));
  line.number = number;
  line.unreadable = 0;
  line.stock = plain.counts[2];
  line.soldToDate = plain.counts[3];
  line.amount = plain.amount;
  return true;
}

// The line's text (the walker's line, or a copy of it) read; false when it
// is too short to hold a code.
bool StockFileIndex::readLine(const DataLines& lines, std::string_view text, ReadLine& line,
                              std::vector<RuntimeError>& unreadable) {
  std::optional<std::string_view> code = lineCode(text);
  if (!code) return false;
  line.key = codeKey(*code);
  line.number = static_cast<uint32_t>(lines.number());
  line.unreadable = 0;
  PlainStockFields plain;
  if (readPlainStockFields(text, plain)) {
    line.stock = plain.counts[2];
    line.soldToDate = plain.counts[3];
    line.amount = plain.amount;
    return true;
  }
  try {
    LineFields r(lines, from(text, kCountsColumn));
    r.readInteger();  // min/max stock number: the price list's is written
    r.readInteger();  // sold this period: counted anew from the journal
    line.stock = r.readInteger();
    line.soldToDate = r.readInteger();
    line.amount = r.readAmount();
  } catch (const RuntimeError& error) {
    unreadable.push_back(error);
    line.unreadable = static_cast<uint32_t>(unreadable.size());
  }
  return true;
}

PreviousStock StockFileIndex::previousFor(std::string_view code, Near& near) const {
  const uint64_t key = codeKey(code);
  const size_t part = partOf(key);
  return parts_[part].findNear(key, near.at[part]);
}

StockCloseLine readStockCloseLine(const DataLines& lines) {
  StockCloseLine line;
  std::string_view text = lines.text();
  StockEntry& e = line.entry;
  e.kind = text.empty() ? ' ' : text[0];
  e.code = std::string(lineCode(text).value_or(""));
  PlainStockFields plain;
  if (readPlainStockFields(text, plain)) {
    e.minMaxStock = plain.counts[0];
    e.soldThisPeriod = plain.counts[1];
    e.stock = plain.counts[2];
    e.soldToDate = plain.counts[3];
    e.wholesalePrice = plain.amount;
    line.rest = text.substr(kPlainFieldsEnd);
    return line;
  }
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

void writeStockCloseLine(DataWriter& writer, const StockCloseLine& line) {
  char plain[160];
  if (kPlainFieldsEnd + line.rest.size() <= sizeof plain) {
    std::memset(plain, ' ', kPlainFieldsEnd);
    if (putPlainStart(plain, line.entry, line.entry.wholesalePrice, true)) {
      if (!line.rest.empty()) std::memcpy(plain + kPlainFieldsEnd, line.rest.data(), line.rest.size());
      writer.text(std::string_view(plain, kPlainFieldsEnd + line.rest.size()));
      return;
    }
  }
  StockLineBuffer w(writer);
  writeKindCodeCounts(w, line.entry);
  if (line.entry.isExpense()) {
    w.text("    0.00");
  } else {
    w.character(' ').cents(line.entry.wholesalePrice, 7);
  }
  w.text(line.rest).flush();
}

}  // namespace zemlo

// ---- The period close of a finalize line, from its entry ----

namespace zemlo {

bool closesAsWritten(const StockEntry& entry) {
  const int64_t micros = entry.wholesalePrice.micros();
  constexpr int64_t kMicrosPerCent = Amount::kScale / 100;
  return entry.code.size() == kCodeWidth && micros % kMicrosPerCent == 0 && micros != INT64_MIN;
}

void writeFinalizeStockCloseLine(DataWriter& writer, const StockEntry& entry) {
  if (!entry.isExpense()) return writeFinalizeStockLine(writer, entry);
  StockLineBuffer w(writer);
  writeKindCodeCounts(w, entry);
  w.text("    0.00").text(kExpenseFiller).flush();
}

}  // namespace zemlo
