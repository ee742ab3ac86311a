#include "working_price_list_index.h"

#include <cstring>

namespace zemlo {
namespace {

// Columns 1-34 of a working line: kind, code, separator, description.
constexpr size_t kTextColumns = 34;

bool isDigits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A number the readers take without fail: an optional minus, up to 12
// digits and, for an amount, a point with up to 6 decimals.
bool isPlainNumber(std::string_view token, bool amount) {
  if (!token.empty() && token.front() == '-') token.remove_prefix(1);
  const size_t point = amount ? token.find('.') : std::string_view::npos;
  if (point == std::string_view::npos) return isDigits(token, 12);
  std::string_view decimals = token.substr(point + 1);
  return isDigits(token.substr(0, point), 12) && (decimals.empty() || isDigits(decimals, 6));
}

struct PlainLine {
  std::string_view code;
  size_t length;  // with its line end
};

// A line at the start of the bytes whose text columns hold no line end and
// whose numbers all stand in the line in their plain form, so that it
// reads as one entry without fail: its code and length. Nothing for any
// other line, which the general reader takes, and for a line that may go
// on in bytes to come.
std::optional<PlainLine> plainLine(std::string_view bytes, PriceListLookup lookup) {
  if (bytes.size() <= kTextColumns || findLineEnd(bytes.substr(0, kTextColumns)) < kTextColumns) return std::nullopt;
  const int numbers = lookup == PriceListLookup::kWithStock ? 4 : 3;
  size_t i = kTextColumns;
  for (int n = 0; n < numbers; ++n) {
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= 32) {
      if (bytes[i++] == '\n') return std::nullopt;  // a number on the next line
    }
    const size_t start = i;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 32) ++i;
    if (i == bytes.size() || !isPlainNumber(bytes.substr(start, i - start), n < 2)) return std::nullopt;
  }
  // The rest of the line is skipped; mostly its end follows at once.
  size_t lineFeed = bytes[i] == '\r' && i + 1 < bytes.size() ? i + 1 : i;
  if (bytes[lineFeed] != '\n') {
    lineFeed = bytes.find('\n', i);
    if (lineFeed == std::string_view::npos) return std::nullopt;
  }
  return PlainLine{bytes.substr(1, 6), lineFeed + 1};
}

}  // namespace

WorkingEntryView readWorkingEntryView(DataReader& reader, PriceListLookup lookup) {
  WorkingEntryView entry;
  entry.kind = reader.readChar();
  entry.code = reader.readTextView(6);
  reader.readChar();  // the separator
  entry.description = reader.readTextView(26);
  entry.wholesalePrice = reader.readAmount();
  entry.salePrice = reader.readAmount();
  entry.minMaxStock = reader.readInteger();
  entry.stock = lookup == PriceListLookup::kWithStock ? reader.readInteger() : 0;
  return entry;
}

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
  completeEnd_ = 0;
  completeLine_ = 1;
  rest_.clear();
  error_.reset();
  sealed_ = false;
  taken_ = 0;
}

void WorkingPriceListIndex::reserveForBytes(uint64_t bytes) {
  // Working lines are about 70 bytes; RECORD adds few.
  table_.reserve(static_cast<size_t>(bytes / 64 + 16));
}

void WorkingPriceListIndex::append(std::string_view bytes) {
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
    rest_.erase(0, indexCompleteLines(rest_, seal && bytes.empty()));
    if (error_) return;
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
  reader.resumeAt(0, completeLine_);
  size_t used = 0;
  while (!reader.atEnd()) {
    const size_t start = reader.position();
    if (std::optional<PlainLine> line = plainLine(bytes.substr(start), lookup_)) {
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
      if (!final && reader.atEnd()) break;  // the number may go on in bytes to come
      error_ = e;
      break;
    }
    const bool ranIntoEnd = reader.atEnd();
    const long line = reader.line();
    reader.skipLine();
    if (!final && (ranIntoEnd || reader.line() == line)) break;
    insert(entry.code, start);
    used = reader.position();
    completeLine_ = reader.line();
  }
  flushInserts();
  completeEnd_ += used;
  return used;
}

void WorkingPriceListIndex::insert(std::string_view code, size_t start) {
  std::optional<uint64_t> key = PriceCodeTable::keyOf(code);
  if (!key) return;
  pending_[pendingCount_++] = PriceCodeTable::Item{*key, completeEnd_ + start};
  if (pendingCount_ == kInsertBatch) flushInserts();
}

void WorkingPriceListIndex::flushInserts() {
  table_.insertFirst(pending_.data(), pendingCount_);
  pendingCount_ = 0;
}

std::optional<uint64_t> WorkingPriceListIndex::offsetOf(std::string_view code) const {
  std::optional<uint64_t> key = PriceCodeTable::keyOf(code);
  return key ? table_.find(*key) : std::nullopt;
}

std::optional<PriceListEntry> WorkingPriceListIndex::findAfterCompleteLines(std::string_view code) const {
  if (error_) throw *error_;
  DataReader reader(rest_, fileName_);
  reader.resumeAt(0, completeLine_);
  PriceListEntry entry;
  while (!reader.atEnd()) {
    readWorkingEntry(reader, lookup_, entry);
    reader.skipLine();
    if (entry.code == code) return entry;
  }
  return std::nullopt;
}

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
