// WorkingPriceListIndex: the parsed lines of PRICELST.$$$, kept between
// lookups.
//
// A lookup reads the whole working copy, which stays the truth; the index
// is only reused while those bytes equal the ones it was built from, and is
// extended when they merely grew at the end (RECORD appends during the
// day). It holds the first entry of every code and, when a line could not
// be read, that error: a code found before the bad line is still found,
// any other lookup meets the error as a sequential read would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data_reader.h"
#include "price_list.h"
#include "runtime_error.h"

namespace zemlo {

// Reads one working line's fields, up to the stock count or the min/max
// stock number; the rest of the line is left to the caller.
void readWorkingEntry(DataReader& reader, PriceListLookup lookup, PriceListEntry& entry);

class WorkingPriceListIndex {
 public:
  explicit WorkingPriceListIndex(PriceListLookup lookup) : lookup_(lookup) {}

  // Brings the index up to date with the file's current bytes.
  void update(const std::string& fileName, std::string bytes);
  // The first entry with the code; throws the stored error when the code
  // is not found before an unreadable line.
  std::optional<PriceListEntry> find(std::string_view code) const;

 private:
  void rebuild();
  void parseFrom(size_t position, long line);

  PriceListLookup lookup_;
  std::string fileName_;
  std::string bytes_;
  std::unordered_map<std::string, PriceListEntry> firstByCode_;
  std::optional<RuntimeError> error_;
  bool resumable_ = false;  // the parse ended at a line start without touching the end
  long endLine_ = 1;
};

}  // namespace zemlo
