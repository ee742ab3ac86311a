// StockCodeTable: the previous figures of codes, taken in from the lines of
// a stock file one by one.
//
// A code's lines must be taken in in the order of the file; lines of
// different codes may come in any order, so a file's codes can be spread
// over several tables by their hash, each filled on a thread of its own.
// A code's first line that cannot be read is kept as its error, not
// thrown: a bad line counts only against a code somebody asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "amount.h"
#include "code_table.h"
#include "common/base/runtime_error.h"

namespace zemlo {

// What the previous stock lines of one code carry over.
struct PreviousStock {
  int64_t stock = 0;       // from the last line with the code
  int64_t soldToDate = 0;  // summed over the lines with the code, copies once
  Amount amount;           // wholesale price or expense total, from the last line

  bool operator==(const PreviousStock&) const = default;
};

class StockCodeTable {
 public:
  // Makes room for about that many codes.
  void reserve(size_t codes) { byCode_.reserve(codes); }
  // See CodeTable::prefetch.
  void prefetch(uint64_t key) const { byCode_.prefetch(key); }

  // Takes in a line of the code (a codeKey): its stock and amount replace
  // the code's, its sold to date is added unless an earlier line of the
  // code had the same stock and sold to date. A sum too large to hold
  // becomes the code's error, naming the line. Lines after the code's
  // error are passed over, as a read of the file would stop there.
  void addLine(uint64_t key, int64_t stock, int64_t soldToDate, Amount amount, const std::string& fileName,
               long lineNumber);
  // Takes in a line of the code that cannot be read.
  void addUnreadable(uint64_t key, const RuntimeError& error);

  // The figures of the code, looking first at the code taken in at
  // position near (see CodeTable::findNear); zero when no line had the
  // code. Throws the code's error.
  PreviousStock findNear(uint64_t key, size_t& near) const;

 private:
  // A code's figures and the distinct counts (stock, sold to date) its
  // lines have carried, so that equal lines count once without a set of
  // every line. While the code has had one line, its counts are those of
  // the figures; a second line puts them at the head of a chain through
  // further_, which takes every other distinct pair. Most codes have one
  // line, and a million of them are held.
  struct CodeRecord {
    PreviousStock figures;
    uint32_t moreCounts = 0;  // 1-based position of the chain's head in further_
    uint32_t error = 0;       // 1-based position in errors_, 0 for none
  };
  struct FurtherCounts {
    int64_t stock, soldToDate;
    uint32_t next;
  };
  bool isNewCount(CodeRecord& code, int64_t stock, int64_t soldToDate);

  CodeTable<CodeRecord> byCode_;
  std::vector<FurtherCounts> further_;
  std::vector<RuntimeError> errors_;
};

}  // namespace zemlo
