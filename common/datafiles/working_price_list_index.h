// WorkingPriceListIndex: where each code's first line starts in
// PRICELST.$$$, built from the file's bytes as they are read or appended.
//
// The index takes the file's bytes in order (append) and parses them as a
// sequential lookup would, keeping for every code only the offset of its
// first line. A line counts once it is complete: it ended with its line
// end and no field ran into the end of the bytes taken so far (RECORD
// appends during the day, and more bytes could change a number or a line
// without its end). What follows the last complete line is kept as bytes
// and read as it stands at each lookup. A line that cannot be read ends the
// index: a code found before it is still found, any other lookup meets the
// error as a sequential read would. Nothing after an end-of-file mark
// counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "amount.h"
#include "data_reader.h"
#include "price_code_table.h"
#include "price_list.h"
#include "common/base/runtime_error.h"

namespace zemlo {

// One working line's fields as views into the reader's bytes.
struct WorkingEntryView {
  char kind = ' ';
  std::string_view code;
  std::string_view description;
  Amount wholesalePrice;
  Amount salePrice;
  int64_t minMaxStock = 0;
  int64_t stock = 0;
};

// Reads one working line's fields, up to the stock count or the min/max
// stock number; the rest of the line is left to the caller. An unreadable
// number throws RuntimeError(106) naming the line where the entry starts.
WorkingEntryView readWorkingEntryView(DataReader& reader, PriceListLookup lookup);
void readWorkingEntry(DataReader& reader, PriceListLookup lookup, PriceListEntry& entry);

class WorkingPriceListIndex {
 public:
  explicit WorkingPriceListIndex(PriceListLookup lookup, std::string fileName = kWorkingPriceListFile)
      : lookup_(lookup), fileName_(std::move(fileName)) {}

  // Forgets everything, for a file read again from its start.
  void clear();
  // Makes room for the lines of a file of about this many bytes.
  void reserveForBytes(uint64_t bytes);
  // Takes the next bytes of the file.
  void append(std::string_view bytes);
  // Takes the next line of the file, whole with its line end, when its
  // writer knows that its entry reads within the line with the code of
  // this key (PriceCodeTable::keyOf; the start-up build checks its lines
  // so): the line is not parsed again. A
  // line after bytes that do not yet end a line, or after an error, is
  // taken as append takes it. Call finishLines before a lookup.
  void appendReadableLine(uint64_t key, std::string_view line) {
    if (error_ || sealed_ || !rest_.empty()) {
      append(line);
      return;
    }
    pending_[pendingCount_++] = PriceCodeTable::Item{key, completeEnd_};
    if (pendingCount_ == kInsertBatch) flushInserts();
    completeEnd_ += line.size();
    ++completeLine_;
    taken_ += line.size();
  }
  // Puts the lines taken by appendReadableLine into the table.
  void finishLines() { flushInserts(); }
  // How many bytes of the file were taken.
  uint64_t size() const { return taken_; }

  // The offset of the first complete line with the code, if there is one.
  std::optional<uint64_t> offsetOf(std::string_view code) const;
  // For a code that offsetOf does not place: throws the error met in the
  // complete lines, else reads the bytes after them as a sequential lookup
  // does.
  std::optional<PriceListEntry> findAfterCompleteLines(std::string_view code) const;
  // The whole lookup over the file's bytes at hand (all those taken), for
  // an index kept beside the bytes in memory.
  std::optional<PriceListEntry> findIn(std::string_view fileBytes, std::string_view code) const;

 private:
  // Indexes the complete lines at the start of bytes (all of them when
  // final) and returns how many bytes they take.
  size_t indexCompleteLines(std::string_view bytes, bool final);
  // Records a line starting at start of the bytes being indexed; the
  // records go into the table in batches, all before the parse returns.
  void insert(std::string_view code, size_t start);
  void flushInserts();

  PriceListLookup lookup_;
  std::string fileName_;
  PriceCodeTable table_;
  static constexpr size_t kInsertBatch = 64;
  std::array<PriceCodeTable::Item, kInsertBatch> pending_;
  size_t pendingCount_ = 0;
  uint64_t completeEnd_ = 0;  // offset after the last complete line
  long completeLine_ = 1;     // the line number there
  std::string rest_;          // the bytes taken after the complete lines
  std::optional<RuntimeError> error_;
  bool sealed_ = false;       // an end-of-file mark was met
  uint64_t taken_ = 0;
};

}  // namespace zemlo
