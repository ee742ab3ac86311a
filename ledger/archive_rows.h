// The records of a dated journal archive, as rows of the journal table.
//
// Each line that holds a record gives one row, field by field: a start
// record its date and time, an item record (sale, return "@", expense "$")
// its code, quantity, prices, line total and time, a total record its
// seven amounts. Lines are read as finalize's daily results read them: the
// characters before a kind character are passed over, and a line with none
// is no record. Items that no total record follows before the next start
// record or the archive's end belong to a transaction that never ended:
// they are kept, marked unfinished, and left out of every sum.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace zemlo {

struct ArchiveRecord {
  long line = 0;            // 1-based line of the archive
  std::string kind;         // start, sale, return, expense, total
  char kindChar = ' ';      // the first character: "*", a salesperson letter, "@", "$", "#"
  bool unfinished = false;
  std::string code;         // items: trailing blanks dropped, as UTF-8
  int64_t quantity = 0;
  int64_t wholesaleCents = 0, saleCents = 0, unitCents = 0, lineCents = 0;
  int hour = -1, minute = -1;  // -1 where the line holds no time
  std::string startedOn;       // start records: the ISO date
  std::array<int64_t, 7> totalCents{};  // cash, cheque, credit, tax, total, received, change
};

// The records of the archive's lines, numbered from firstLine. Throws
// RuntimeError(106) naming the file and line of a number that cannot be
// read.
std::vector<ArchiveRecord> readArchiveRecords(std::string_view bytes, const std::string& fileName,
                                              long firstLine = 1);

// The row of a record for the journal table, in kJournalColumns order.
JournalValues journalValues(const std::string& till, const std::string& archive, const std::string& closedOn,
                            const ArchiveRecord& record);

}  // namespace zemlo
