// The stock file SOLD.EVC: the finalize program's side.
//
// Finalize rewrites SOLD.EVC at every run from the price list, the previous
// stock figures and the journal, and at a period close clears its expense
// totals. It reads the file in three ways: the copy with every
// sold-this-period count set to 0 (SOLD.$$$), the previous figures of a
// code, and the whole fields of each line for the period-close copy. Every
// reader takes a line's numbers from that line only, as blank-separated
// tokens, so both the register's RECORD lines and finalize's own lines are
// read alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "code_index.h"
#include "code_table.h"
#include "data_lines.h"
#include "data_writer.h"
#include "stock_code_table.h"
#include "stock_file.h"

namespace zemlo {

// The fixed text that stands in an expense line in place of the value fields.
inline constexpr std::string_view kExpenseFiller = "         0  |       0          0";

// The SOLD.$$$ copy of a stock file: every line with columns 12-19 (the
// sold-this-period count) replaced by 0 right-justified in 8, the rest of
// the line kept as it is. Throws RuntimeError(106) when a count cannot be read.
std::string formatStockCopy(std::string_view stockFile);
// The same copy of a walker's lines into w, with lineWritten (when given)
// called after each line.
void writeStockCopy(DataLines& lines, DataWriter& w, const std::function<void()>& lineWritten = {});

// The 78-character finalize line of an entry, without its line end: an
// article with its four values, an expense category with its total and
// the expense filler.
std::string formatFinalizeStockLine(const StockEntry& entry);
// The same line added to a writer's bytes.
void writeFinalizeStockLine(DataWriter& w, const StockEntry& entry);

// True, and the line noted, when no earlier line of the code carried the
// same stock and sold to date. A code that stands twice in the price list
// gets two equal stock lines from a run; they hold its one sold-to-date
// count, which must not be added up twice at the next run (it would double
// at every run). A RECORD line (sold to date 0) or a line with its own
// counts still adds its sold to date.
bool isNewSoldCount(std::set<std::tuple<std::string, int64_t, int64_t>>& counted, std::string_view code,
                    int64_t stock, int64_t soldToDate);

// The previous figures of every code of a SOLD.$$$, read in one pass. A
// code's figures, or the error of its first line that cannot be read, are
// what a read of the whole file for that code gives; other codes' bad lines
// are not reported. The codes may be spread over several parts, chosen by
// a hash of the code, so that each part can be filled on a thread of its
// own from lines read ahead (see ReadLine).
class StockFileIndex {
 public:
  static constexpr size_t kMaxParts = 8;

  explicit StockFileIndex(std::string_view stockCopy, const std::string& fileName = kStockWorkFile);
  // Over the lines of a walker, read to their end.
  explicit StockFileIndex(DataLines& lines, size_t expectedCodes = 0);
  // An empty index of `parts` parts (1 to kMaxParts) with room for about
  // expectedCodes codes, for lines added with addReadLine.
  StockFileIndex(size_t parts, size_t expectedCodes);

  // The figures of the code (zero when no line has it). Throws the
  // RuntimeError(106) of the code's first unreadable line. Fastest when
  // asked in the order of the file, as the price list pairs with it.
  PreviousStock previousFor(std::string_view code) const { return previousFor(code, nextCode_); }
  // Where the next lookup looks first in each part.
  struct Near {
    size_t at[kMaxParts] = {};
  };
  // As previousFor, looking first where near says and moving it on: each
  // thread that looks codes up holds its own.
  PreviousStock previousFor(std::string_view code, Near& near) const;

  // One line's code and figures, read ahead of their entry into the index.
  struct ReadLine {
    uint64_t key;  // codeKey of the line's code
    int64_t stock = 0, soldToDate = 0;
    Amount amount;
    uint32_t number = 0;      // the walker's number of the line
    uint32_t unreadable = 0;  // 1-based position of the line's error in the reader's list, 0 for none
  };
  // The walker's current SOLD.EVC line read as its SOLD.$$$ copy line
  // (see writeStockCopy) reads, with no copy written; a line's own error
  // goes to the end of unreadable. False for a line too short to hold a
  // code. Throws the copy's RuntimeError(106) as writeStockCopy does.
  // Touches nothing but its arguments, so lines can be read on several
  // threads.
  static bool readAsCopyLine(const DataLines& stockLines, ReadLine& line, std::vector<RuntimeError>& unreadable);
  // The same for a plain line given as the bytes before its line feed,
  // numbered `number`, without a walker: false for any line it does not
  // show to be plain, which readAsCopyLine then reads.
  static bool readPlainCopyLine(std::string_view bytes, uint32_t number, ReadLine& line);

  size_t parts() const { return parts_.size(); }
  // The part that holds the line's code.
  size_t partOf(const ReadLine& line) const { return partOf(line.key); }
  // Takes the line, numbered lineNumber in the file, into its part, with
  // its error when it has one. The lines of a part are taken in the order
  // of the file; different parts can be filled on different threads.
  void addReadLine(const ReadLine& line, long lineNumber, const RuntimeError* error, const std::string& fileName);
  // Starts loading the line's slot into the cache, for addReadLine a
  // little later.
  void prefetch(const ReadLine& line) const { parts_[partOf(line.key)].prefetch(line.key); }

 private:
  size_t partOf(uint64_t key) const;
  void addLines(DataLines& lines);
  static bool readLine(const DataLines& lines, std::string_view text, ReadLine& line,
                       std::vector<RuntimeError>& unreadable);

  std::vector<StockCodeTable> parts_;
  mutable Near nextCode_;  // where the next lookup looks first
};

// One line as the period close reads it: kind, code, the four counts, the
// wholesale price or expense total, and the rest of the line after it.
struct StockCloseLine {
  StockEntry entry;  // the value fields after the amount stay zero
  std::string_view rest;  // a view into the walker's line
};
// The fields of the walker's current line. Throws RuntimeError(106).
StockCloseLine readStockCloseLine(const DataLines& lines);
// The period close's rewrite of a line: kind "$" or " ", code and counts,
// the expense total reset to "    0.00" or the wholesale price in 7, then
// the rest as read; without its line end.
std::string formatStockCloseLine(const StockCloseLine& line);
// The same line added to a writer's bytes.
void writeStockCloseLine(DataWriter& w, const StockCloseLine& line);

}  // namespace zemlo

// ---- The period close of a finalize line, from its entry ----

namespace zemlo {

// True when the period close reads the entry's finalize line back as the
// entry: a code of six characters and a wholesale price or expense total
// in whole cents (every count reads back as written). The close then turns
// the line into writeFinalizeStockCloseLine's bytes, and an expense line
// keeps the entry's code and total.
bool closesAsWritten(const StockEntry& entry);
// The period close's line of such an entry, without its line end: its
// finalize line, an expense total written "    0.00".
void writeFinalizeStockCloseLine(DataWriter& w, const StockEntry& entry);

}  // namespace zemlo
