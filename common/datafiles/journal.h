// The sales journal RESULT.EVC: the register's writers.
//
// An append-only text file: a start record per register start, an item
// record per article sold, returned or paid out, and a total record per
// completed transaction. Each record is written to the file as soon as it
// is appended; closeJournal syncs it to disk, so every completed
// transaction is durable before the next one starts.
#pragma once

#include <filesystem>
#include <string>

#include "amount.h"

namespace zemlo {

inline constexpr const char* kJournalFile = "RESULT.EVC";

struct JournalStart {
  int day = 1;
  int month = 1;   // 1-12
  int year = 2000; // the full calendar year
  int hour = 0;
  int minute = 0;
};

struct JournalItem {
  char kind = 'A';  // salesperson code, '@' return, '$' expense
  std::string code; // 6 characters
  int quantity = 0;
  Amount wholesalePrice, salePrice, unitPrice, lineTotal;
  int hour = 0;
  int minute = 0;
};

struct JournalTotal {
  Amount cash, cheque, credit, tax, total, received, change;
};

// The record lines, without their line ends.
std::string formatJournalStart(const JournalStart& record);
std::string formatJournalItem(const JournalItem& record);
std::string formatJournalTotal(const JournalTotal& record);

// The open journal. Closing (or destroying) it releases the file.
class Journal {
 public:
  explicit Journal(std::filesystem::path dir = ".") : dir_(std::move(dir)) {}
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal();

  bool isOpen() const { return fd_ >= 0; }

 private:
  friend bool openJournal(Journal&);
  friend void closeJournal(Journal&);
  friend void appendJournalLine(Journal&, const std::string&);

  std::filesystem::path dir_;
  int fd_ = -1;
  // Whether RESULT.EVC held an end-of-file mark when first opened. Only
  // this journal writes the file while it lives, so that stays true.
  bool markChecked_ = false;
  bool holdsMark_ = false;
};

// Opens RESULT.EVC for appending, creating it when missing. Returns true
// iff the journal is open (also when it already was). When the file holds
// an end-of-file mark, where readers stop, every record is written before
// the mark instead of at the end (appendLinesOnNewLine).
bool openJournal(Journal& journal);
// Each writes one record line in one write. Throws RuntimeError(101) when
// the write fails or the journal is not open; a write that stopped part way
// is cut back first, so the journal holds whole records only.
void appendJournalStart(Journal& journal, const JournalStart& record);
void appendJournalItem(Journal& journal, const JournalItem& record);
void appendJournalTotal(Journal& journal, const JournalTotal& record);
// Syncs the journal to disk and closes it. Throws RuntimeError(101) when
// the sync or the close fails. Does nothing when it is not open.
void closeJournal(Journal& journal);

}  // namespace zemlo
