// readJournalRecord: the daily-results reader of the sales journal.
//
// It walks RESULT.EVC from the beginning, one record or one skipped
// character per call. A line is a record only where a kind character
// starts it: "*" a start record, "A"-"Z", "@" and "$" an item record, "#"
// a total record. Any other character is passed over on its own, so a
// line that starts with something else is consumed character by character
// and a kind character met on the way starts a record there. Numbers are
// read as blank-separated tokens, so a price that widens its column still
// reads; a token that is no number throws RuntimeError(106) naming the
// file and line. A code 26 ends the journal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "amount.h"
#include "data_reader.h"
#include "journal.h"

namespace zemlo {

struct JournalRecord {
  enum class Kind { kStart, kItem, kTotal, kSkipped, kEnd };

  Kind kind = Kind::kEnd;
  char kindChar = kEndOfFileMark;  // the character that chose the kind

  // Start: up to 29 characters after "* START " (date and time of a start).
  std::string startText;

  // Item (sale, return "@", expense "$").
  std::string code;  // up to 6 characters
  int64_t quantity = 0;
  Amount wholesalePrice, salePrice, unitPrice, lineTotal;

  // Total ("#"): all seven amounts; received and change are read but
  // finalize takes no account of them.
  JournalTotal total;
};

// Reads the next record, or passes over one character. Returns kEnd when
// the reader is at the end of the journal.
JournalRecord readJournalRecord(DataReader& reader);

// The figures of a record that the day's sums take, without its code and
// with the start text as a view into the reader's bytes.
struct JournalFigures {
  JournalRecord::Kind kind = JournalRecord::Kind::kEnd;
  char kindChar = kEndOfFileMark;
  std::string_view startText;
  int64_t quantity = 0;
  Amount wholesalePrice, salePrice, unitPrice, lineTotal;
  JournalTotal total;
};

// As readJournalRecord: the same figures, the same position and line after
// it and the same errors. An item or total line whose numbers all stand on
// it as plain figures is read in place, copying nothing; any other record
// is read as readJournalRecord reads it.
JournalFigures readJournalFigures(DataReader& reader);

}  // namespace zemlo
