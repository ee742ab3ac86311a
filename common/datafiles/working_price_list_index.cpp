/*
 * Turns the file's bytes into a table from code to line offset and answers lookups from it. append
 * hands the bytes to indexCompleteLines, which tries plainWorkingLine first and falls back on the
 * full field reader; insert collects the records and flushInserts moves them to the table. Until
 * an error or an end-of-file mark, completeEnd_ plus the length of rest_ equals taken_. A lookup
 * asks offsetOf first and goes to findAfterCompleteLines only when that has no answer.
 */
#include "working_price_list_index.h"

#include "plain_working_line.h"

namespace zemlo {

// The views are good only as long as the reader's bytes. Without kWithStock the stock column is
// not read, so a bad count there raises no error.
WorkingEntryView readWorkingEntryView(DataReader& reader, PriceListLookup lookup) {
  WorkingEntryView entry;
  const long line = reader.line();
  entry.kind = reader.readChar();
  entry.code = reader.readTextView(6);
  reader.readChar();  // the separator
  entry.description = reader.readTextView(26);
  // A line short of numbers lets the reader run on into the next line; an
  // unreadable number is reported with the line where the entry starts.
  try {
    entry.wholesalePrice = reader.readAmount();
    entry.salePrice = reader.readAmount();
    entry.minMaxStock = reader.readInteger();
    entry.stock = lookup == PriceListLookup::kWithStock ? reader.readInteger() : 0;
  } catch (const RuntimeError& e) {
    if (e.line() == line) throw;
    throw RuntimeError(e.code(), e.file(), line);
  }
  return entry;
}

// Copies the text, so the entry outlives the reader's bytes. When the read throws, the entry is
// still as it was.
void readWorkingEntry(DataReader& reader, PriceListLookup lookup, PriceListEntry& entry) {
  WorkingEntryView view = readWorkingEntryView(reader, lookup);
  entry.kind = view.kind;
  entry.code.assign(view.code);
  entry.description.assign(view.description);
  entry.wholesalePrice = view.wholesalePrice;
  entry.salePrice = view.salePrice;
  entry.minMaxStock = view.minMaxStock;
  entry.stock = view.stock;
}

void WorkingPriceListIndex::clear() {
  table_.clear();
  pendingCount_ = 0;
  completeEnd_ = 0;
  completeLine_ = 1;
  rest_.clear();
  error_.reset();
  sealed_ = false;
  taken_ = 0;
}

// For 7000 bytes, about 100 lines, this reserves 109 + 16 = 125 places.
void WorkingPriceListIndex::reserveForBytes(uint64_t bytes) {
  // Working lines are about 70 bytes; RECORD adds few.
  table_.reserve(static_cast<size_t>(bytes / 64 + 16));
}

void WorkingPriceListIndex::append(std::string_view bytes) {
  // Counted even when the bytes are then ignored, because the cache compares this total with the
  // file's size to see whether the file grew.
  taken_ += bytes.size();
  if (error_ || sealed_) return;  // a sequential read never gets past either
  const size_t mark = bytes.find(kEndOfFileMark);
  const bool seal = mark != std::string_view::npos;
  if (seal) bytes = bytes.substr(0, mark);
  if (!rest_.empty()) {
    // The bytes after the last complete line mostly lack just the end of
    // their line: finish that first, so that the rest is indexed where it
    // lies rather than copied.
    const size_t lineFeed = bytes.find('\n');
    const size_t first = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    rest_.append(bytes.substr(0, first));
    bytes.remove_prefix(first);
    // The kept bytes are final only if the mark follows them directly; otherwise the rest of bytes
    // still comes after them.
    rest_.erase(0, indexCompleteLines(rest_, seal && bytes.empty()));
    if (error_) return;
    // Even with its line feed the line may be incomplete: one short of numbers runs on into the
    // next. Then all the bytes are joined and parsed together.
    if (!rest_.empty()) {
      rest_.append(bytes);
      rest_.erase(0, indexCompleteLines(rest_, seal));
      sealed_ = seal;
      return;
    }
  }
  rest_.assign(bytes.substr(indexCompleteLines(bytes, seal)));
  sealed_ = seal;
}

size_t WorkingPriceListIndex::indexCompleteLines(std::string_view bytes, bool final) {
  DataReader reader(bytes, fileName_, DataReader::CutAtMark());  // append cut them
  // Line numbers go on from the earlier bytes, so an error names the line in the whole file.
  reader.resumeAt(0, completeLine_);
  size_t used = 0;
  while (!reader.atEnd()) {
    const size_t start = reader.position();
    if (std::optional<PlainLine> line = plainWorkingLine(bytes.substr(start), lookup_)) {
      insert(line->code, start);
      reader.resumeAt(start + line->length, reader.line() + 1);
      used = reader.position();
      completeLine_ = reader.line();
      continue;
    }
    WorkingEntryView entry;
    try {
      entry = readWorkingEntryView(reader, lookup_);
    } catch (const RuntimeError& e) {
      // Breaking here leaves used before this line, so the caller keeps it in rest_ and it is
      // parsed again with the bytes that follow.
      if (!final && reader.atEnd()) break;  // the number may go on in bytes to come
      error_ = e;
      break;
    }
    // Must be taken before skipLine, which also reaches the end after a last line that is
    // complete. A 12 at the very end could still become 125.
    const bool ranIntoEnd = reader.atEnd();
    const long line = reader.line();
    reader.skipLine();
    if (!final && (ranIntoEnd || reader.line() == line)) break;
    insert(entry.code, start);
    used = reader.position();
    completeLine_ = reader.line();
  }
  flushInserts();
  // Moved on only after the loop, since insert adds it to starts counted from the beginning of
  // bytes: 700 taken before and a start of 70 give 770.
  completeEnd_ += used;
  return used;
}

void WorkingPriceListIndex::insert(std::string_view code, size_t start) {
  std::optional<uint64_t> key = PriceCodeTable::keyOf(code);
  // A code without a key gets no record, though its line still counts as complete.
  if (!key) return;
  pending_[pendingCount_++] = PriceCodeTable::Item{*key, completeEnd_ + start};
  // Flushing as soon as the batch is full keeps a slot free for the next record.
  if (pendingCount_ == kInsertBatch) flushInserts();
}

// Batches go in file order, so the first line with a code is the one that counts.
void WorkingPriceListIndex::flushInserts() {
  table_.insertFirst(pending_.data(), pendingCount_);
  pendingCount_ = 0;
}

std::optional<uint64_t> WorkingPriceListIndex::offsetOf(std::string_view code) const {
  std::optional<uint64_t> key = PriceCodeTable::keyOf(code);
  return key ? table_.find(*key) : std::nullopt;
}

std::optional<PriceListEntry> WorkingPriceListIndex::findAfterCompleteLines(std::string_view code) const {
  // The code was not found in the lines before the error, so a sequential read would have met it
  // too.
  if (error_) throw *error_;
  DataReader reader(rest_, fileName_);
  reader.resumeAt(0, completeLine_);
  PriceListEntry entry;
  while (!reader.atEnd()) {
    // A number cut off at the end of rest_ can throw here, but error_ stays unset, so later bytes
    // can still complete the line.
    readWorkingEntry(reader, lookup_, entry);
    reader.skipLine();
    if (entry.code == code) return entry;
  }
  return std::nullopt;
}

// fileBytes must start at the file's first byte, as the offsets count from there.
std::optional<PriceListEntry> WorkingPriceListIndex::findIn(std::string_view fileBytes,
                                                            std::string_view code) const {
  std::optional<uint64_t> offset = offsetOf(code);
  if (!offset) return findAfterCompleteLines(code);
  DataReader reader(fileBytes.substr(*offset), fileName_);
  PriceListEntry entry;
  readWorkingEntry(reader, lookup_, entry);
  return entry;
}

}  // namespace zemlo
