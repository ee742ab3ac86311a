#include "balance_sheet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/code_table.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/file_system.h"
#include "common/datafiles/line_append.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {
namespace {

constexpr size_t kLabelWidth = 6;
constexpr size_t kFixedRows = 5;
constexpr std::array<const char*, kFixedRows> kFixedLabels = {"CASHTO", "CHEQUE", "CREDIT", "TAXTOT", "TOTAL "};
constexpr int kColumnOfTotalRow = 8;  // a row's length less this is the padding of a new one

std::array<Amount, kFixedRows> fixedValues(const DayTotals& t) {
  return {t.cashTakings, t.chequeTakings, t.creditTakings, t.taxTotal, t.totalTakings};
}

void writeValue(DataWriter& w, Amount value) { w.character(' ').amount(value, 2, 10).endLine(); }

std::vector<std::string_view> sheetRows(std::string_view sheet) {
  std::vector<std::string_view> rows;
  DataLines lines(sheet, kBalanceFile);
  while (lines.next()) rows.push_back(lines.text());
  return rows;
}

// The old sheet's rows by their label of up to 6 characters, the first row
// of each. A sheet holds a row per expense category, tens of thousands in
// a large shop, so the labels go in a flat table keyed by their bytes; and
// as the categories are looked up in the order of the stock file, which
// wrote the sheet's rows at the last close, the row after the one found
// last is tried first.
class OldSheet {
 public:
  explicit OldSheet(std::string_view sheet) : rows_(sheetRows(sheet)), firstOfLabel_(rows_.size()) {
    byLabel_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
      uint32_t& first = byLabel_[codeKey(label(i))];
      if (first != 0) continue;
      first = uint32_t(i + 1);
      firstOfLabel_[i] = true;
    }
  }
  // Row i (0-based), empty past the end.
  std::string_view row(size_t i) const { return i < rows_.size() ? rows_[i] : std::string_view(); }
  std::optional<std::string_view> find(std::string_view code) {
    if (code.size() > kLabelWidth) return std::nullopt;  // no label is that long
    if (next_ >= rows_.size() || !firstOfLabel_[next_] || label(next_) != code) {
      const uint32_t* first = byLabel_.find(codeKey(code));
      if (!first) return std::nullopt;
      next_ = *first - 1;
    }
    return rows_[next_++];
  }

 private:
  std::string_view label(size_t i) const { return rows_[i].substr(0, kLabelWidth); }

  std::vector<std::string_view> rows_;
  std::vector<bool> firstOfLabel_;  // whether no row before has the row's label
  CodeTable<uint32_t> byLabel_;     // 1-based position in rows_ of each label's first row
  size_t next_ = 0;                 // the row after the one found last
};

// The header and the five fixed rows with the new column.
void writeFixedRows(DataWriter& w, const OldSheet* old, const DayTotals& totals, const FinalizeDate& date) {
  std::string heading = monthText(date) + yearText(date);
  if (old) {
    w.text(old->row(0)).text("     ").text(heading).endLine();
  } else {
    w.text("BAL-SHEET  ").text(heading).endLine();
  }
  std::array<Amount, kFixedRows> values = fixedValues(totals);
  for (size_t i = 0; i < kFixedRows; ++i) {
    w.text(old ? old->row(i + 1) : kFixedLabels[i]);
    writeValue(w, values[i]);
  }
}

// An expense category's row: its old row, or a new one padded up to the
// new column, with the period's expense total.
void writeExpenseRow(DataWriter& w, OldSheet* old, std::string_view code, Amount total, int padding) {
  std::optional<std::string_view> row = old ? old->find(code) : std::nullopt;
  if (row) {
    w.text(code).text(row->substr(std::min(row->size(), kLabelWidth)));
  } else {
    w.text(code);
    if (old) w.character(' ').repeat(' ', padding + 1);
  }
  writeValue(w, total);
}

int newRowPadding(const OldSheet* previous) {
  return previous ? static_cast<int>(previous->row(kFixedRows).size()) - kColumnOfTotalRow : 0;
}

// The new sheet into sheet and the stock file's lines into stock, with
// lineWritten (when given) called after each stock line.
void writeBalanceUpdate(OldSheet* previous, DataLines& lines, const DayTotals& totals,
                        const FinalizeDate& date, DataWriter& sheet, DataWriter& stock,
                        const std::function<void()>& lineWritten = {}) {
  const int padding = newRowPadding(previous);
  writeFixedRows(sheet, previous, totals, date);
  while (lines.next()) {
    StockCloseLine line = readStockCloseLine(lines);
    if (line.entry.isExpense())
      writeExpenseRow(sheet, previous, line.entry.code, line.entry.wholesalePrice, padding);
    writeStockCloseLine(stock, line);
    stock.endLine();
    if (lineWritten) lineWritten();
  }
}

// Makes SOLD.$$$, the working copy the update reads from. SOLD.EVC is only
// ever replaced whole, by a rename, so a second name for the file it is
// now keeps these bytes while the new one is written: the copy costs
// nothing however long the file is. A link in SOLD.EVC's place, a working
// copy already there and a file that cannot be read (whose error the copy
// reports) are copied byte for byte instead. Returns false when there is
// no SOLD.EVC.
bool keepStockWorkingCopy(const std::filesystem::path& dir) {
  const std::filesystem::path stock = dir / kStockFile, copy = dir / kStockWorkFile;
  struct stat info {};
  if (::lstat(stock.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::lstat(copy.c_str(), &info) != 0 &&
      errno == ENOENT && ReadOnlyFile(stock).isOpen() && fileSystem().link(stock, copy) == 0)
    return true;
  return copyFileAtomically(stock, copy);
}

}  // namespace

BalanceUpdate formatBalanceUpdate(const std::string* oldSheet, std::string_view stockFile,
                                  const DayTotals& totals, const FinalizeDate& date) {
  std::optional<OldSheet> old;
  if (oldSheet) old.emplace(*oldSheet);
  DataWriter sheet, stock;
  DataLines lines(stockFile, kStockFile);
  writeBalanceUpdate(old ? &*old : nullptr, lines, totals, date, sheet, stock);
  return {sheet.take(), stock.take()};
}

namespace {

// The close that reads SOLD.EVC, from its working copy, and writes it
// closed. SOLD.EVC is read block by block and written through one buffer,
// so a long stock file is never held whole.
bool closeStockFile(const std::optional<std::string>& oldSheet, const DayTotals& totals, const FinalizeDate& date,
                    const std::filesystem::path& dir) {
  // The working copies the update reads from; the new files replace the
  // old ones whole, and the copies go when both are in place.
  if (!keepStockWorkingCopy(dir)) return false;
  if (oldSheet) writeFileAtomically(dir / kBalanceWorkFile, *oldSheet);
  std::optional<OldSheet> old;
  if (oldSheet) old.emplace(*oldSheet);
  ReadOnlyFile stockCopy(dir / kStockWorkFile);
  if (!stockCopy.isOpen()) throw RuntimeError(RuntimeError::kWriteFailed, kStockWorkFile, 0);
  // Read from the copy, named as the shop's file, which it is line for line.
  DataLines lines(stockCopy.fd(), kStockFile);
  DataWriter sheet;
  AtomicFileWriter stock(dir / kStockFile);
  stock.overlapped([&] {
    writeBalanceUpdate(old ? &*old : nullptr, lines, totals, date, sheet, stock.out(), [&] { stock.flushIfFull(); });
    throwIfUnread(lines);
  });
  writeFileAtomically(dir / kBalanceFile, keepingWhatFollowsMark(sheet.take(), oldSheet.value_or("")));
  stock.commit();
  stockCopy.close();
  removeFile(dir / kStockWorkFile);
  removeFile(dir / kBalanceWorkFile);
  return true;
}

// The close of a SOLD.EVC the rebuild wrote closed: the sheet alone, from
// the expense totals kept, with the error the close met raised here, at
// the point where reading the file would have met it.
void closeFromRebuild(const std::optional<std::string>& oldSheet, const ClosedStock& closed,
                      const DayTotals& totals, const FinalizeDate& date, const std::filesystem::path& dir) {
  if (oldSheet) writeFileAtomically(dir / kBalanceWorkFile, *oldSheet);
  if (closed.unreadable) throw *closed.unreadable;
  std::optional<OldSheet> old;
  if (oldSheet) old.emplace(*oldSheet);
  OldSheet* previous = old ? &*old : nullptr;
  DataWriter sheet;
  writeFixedRows(sheet, previous, totals, date);
  const int padding = newRowPadding(previous);
  for (const ExpenseTotal& expense : closed.expenses)
    writeExpenseRow(sheet, previous, expense.code, expense.total, padding);
  writeFileAtomically(dir / kBalanceFile, keepingWhatFollowsMark(sheet.take(), oldSheet.value_or("")));
  removeFile(dir / kBalanceWorkFile);
}

}  // namespace

bool updateBalanceSheet(const DayTotals& totals, const FinalizeDate& date, const std::filesystem::path& dir,
                        const ClosedStock* closedStock) {
  if (!std::filesystem::exists(dir / kStockFile)) return false;
  std::optional<std::string> oldSheet = readDataFile(dir / kBalanceFile);
  if (!closedStock) return closeStockFile(oldSheet, totals, date, dir);
  closeFromRebuild(oldSheet, *closedStock, totals, date, dir);
  return true;
}

}  // namespace zemlo
