#include "working_price_list_index.h"

namespace zemlo {

void readWorkingEntry(DataReader& reader, PriceListLookup lookup, PriceListEntry& entry) {
  entry.kind = reader.readChar();
  entry.code = reader.readText(6);
  reader.readChar();  // the separator
  entry.description = reader.readText(26);
  entry.wholesalePrice = reader.readAmount();
  entry.salePrice = reader.readAmount();
  entry.minMaxStock = reader.readInteger();
  entry.stock = lookup == PriceListLookup::kWithStock ? reader.readInteger() : 0;
}

void WorkingPriceListIndex::update(const std::string& fileName, std::string bytes) {
  if (fileName == fileName_ && bytes == bytes_) return;
  bool grew = fileName == fileName_ && resumable_ && bytes.size() > bytes_.size() &&
              std::string_view(bytes).starts_with(bytes_) &&
              bytes.find(kEndOfFileMark, bytes_.size()) == std::string::npos;
  size_t oldSize = bytes_.size();
  fileName_ = fileName;
  bytes_ = std::move(bytes);
  if (grew) {
    parseFrom(oldSize, endLine_);
  } else {
    rebuild();
  }
}

void WorkingPriceListIndex::rebuild() {
  firstByCode_.clear();
  error_.reset();
  parseFrom(0, 1);
}

void WorkingPriceListIndex::parseFrom(size_t position, long line) {
  DataReader reader(bytes_, fileName_);
  reader.resumeAt(position, line);
  bool touchedEnd = false;
  try {
    PriceListEntry entry;
    while (!reader.atEnd()) {
      readWorkingEntry(reader, lookup_, entry);
      touchedEnd = reader.atEnd();  // a field ran into the end: more bytes would change it
      reader.skipLine();
      firstByCode_.try_emplace(entry.code, entry);
    }
  } catch (const RuntimeError& e) {
    error_ = e;
  }
  // Resuming is only sound from a line start: the last skip must have met
  // a line end, not the end of the bytes.
  resumable_ = !error_ && !touchedEnd && reader.position() == bytes_.size() &&
               (bytes_.empty() || bytes_.back() == '\n');
  endLine_ = reader.line();
}

std::optional<PriceListEntry> WorkingPriceListIndex::find(std::string_view code) const {
  auto it = firstByCode_.find(std::string(code));
  if (it != firstByCode_.end()) return it->second;
  if (error_) throw *error_;
  return std::nullopt;
}

}  // namespace zemlo
