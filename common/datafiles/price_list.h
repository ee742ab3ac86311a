// The price list PRICELST.EVC and the register's working copy PRICELST.$$$.
//
// PRICELST.EVC holds one 62-character line per article or expense
// category. At start-up the register builds PRICELST.$$$ from it, each line
// carrying the entry's stock count from SOLD.EVC (paired by position). All
// code lookups of the day read the working copy, first match winning; the
// RECORD function appends to both files. The working copy is deleted at the
// day end.
//
// How the lookup stack fits, from the files up (each in its own file):
//   chunked_reader      reads PRICELST.EVC and SOLD.EVC a piece at a time,
//                       with the line numbers of the whole file in errors
//   read_ahead_feed     PRICELST.EVC's checked lines and SOLD.EVC's stock
//                       counts, each read on a thread of its own for the
//                       build (handoff_queue passes the batches over)
//   plain_working_line  the usual form of a line, read without the general
//                       reader; also checks a price list line's numbers
//   working_copy_file   PRICELST.$$$ written to a temporary file renamed
//                       over the old copy
//   working_copy_writer the build's pieces of the copy written on one
//                       thread and indexed on another
//   price_code_table    a flat hash table: each code's first line offset
//   working_price_list_index  the table built from the file's bytes as a
//                       sequential read would parse them, with the bytes
//                       after the last whole line and any error met
//   working_price_list_cache  the index kept in step with the file on disk
//                       (by its fstat identity, reading only what RECORD
//                       appended); a found line is read back at its offset
//   price_list.cpp      the start-up build and the lookups: one cache for
//                       the article lookup and one for petty cash, kept
//                       for the whole program (the only state shared
//                       between calls), which the build fills as it writes
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "amount.h"

namespace zemlo {

inline constexpr const char* kPriceListFile = "PRICELST.EVC";
inline constexpr const char* kWorkingPriceListFile = "PRICELST.$$$";
// The start-up build keeps at most this many characters of a price list line.
inline constexpr size_t kWorkingLineText = 65;

struct PriceListEntry {
  char kind = ' ';              // ' ' article, '$' expense category
  std::string code;             // 6 characters
  std::string description;      // 26 characters
  Amount wholesalePrice;
  Amount salePrice;
  int64_t minMaxStock = 0;      // 0-9999 as typed
  int64_t stock = 0;            // working copy only

  bool isExpense() const { return kind == '$'; }
};

// What the start-up build found.
struct WorkingPriceListBuild {
  bool priceListFound = false;    // PRICELST.EVC existed
  bool stockFilePresent = false;  // stock keeping on and SOLD.EVC readable
  bool workingCopyBuilt = false;  // PRICELST.$$$ was replaced by a fresh copy
};

// The bytes of a working copy built from the bytes of PRICELST.EVC and,
// when stockFile is given (stock keeping on and SOLD.EVC present), the
// stock counts of its lines by position. With stockKeeping off every line
// ends in "   0". Throws RuntimeError(106) naming PRICELST.EVC and the line
// when a line's numbers cannot be read from that line, and on an unreadable
// stock count. A blank line becomes an entry of zeros that no typed code
// finds (its code is six blank fillers).
std::string formatWorkingPriceList(std::string_view priceList, const std::string* stockFile,
                                   bool stockKeeping);

// The start-up build in dir. When PRICELST.EVC is missing nothing is
// written and an old working copy is left for the register to sell from;
// otherwise PRICELST.$$$ is replaced by a fresh copy (workingCopyBuilt is
// false, and the old copy left alone, when it cannot be created). The files
// are read and the copy written a piece at a time, and the copy is indexed
// on the way, so that the first lookup finds the index ready; reading,
// writing and indexing run on threads that all end before it returns or
// throws. A file that
// is there but cannot be read (a directory, no permission, a disk error)
// throws its read error (data_file_read.h), the old copy left alone. The
// caller shows the "PRICELIST not found" message when priceListFound is
// false. Throws RuntimeError(106) on a price list line as
// formatWorkingPriceList does, on an unreadable stock count, and (101)
// when writing the copy fails.
WorkingPriceListBuild buildWorkingPriceList(bool stockKeeping, const std::filesystem::path& dir = ".");

// How much of each working line a lookup reads.
enum class PriceListLookup {
  kWithStock,    // the article lookup: all four numbers
  kUpToMinMax,   // petty cash: stops after the min/max stock number
};

// The first entry of a working copy whose 6-character code equals code
// exactly, or nothing. Lines are read from the first one; a number that
// cannot be read before the match throws RuntimeError(106) with its line.
std::optional<PriceListEntry> findPriceListEntryIn(std::string_view bytes, std::string_view code,
                                                   PriceListLookup lookup,
                                                   const std::string& fileName = kWorkingPriceListFile);

// The lookup in PRICELST.$$$ of dir, with the result of findPriceListEntryIn
// over the file's bytes as they are now. The file stays the truth (RECORD
// appends to it during the day): it is opened at every lookup, and an index
// of each code's first line, kept between calls, follows it by its fstat
// identity, reading only what was appended (working_price_list_cache.h).
// Nothing is found when the file is missing.
std::optional<PriceListEntry> findPriceListEntry(std::string_view code,
                                                 PriceListLookup lookup = PriceListLookup::kWithStock,
                                                 const std::filesystem::path& dir = ".");

// The 62-character PRICELST.EVC line of an entry, without its line end.
std::string formatPriceListLine(const PriceListEntry& entry);

// Which of RECORD's files could be opened for appending (each is created
// when missing).
struct RecordTargets {
  bool priceList = false;         // PRICELST.EVC
  bool workingPriceList = false;  // PRICELST.$$$
  bool stockFile = false;         // SOLD.EVC
};
RecordTargets openRecordTargets(const std::filesystem::path& dir = ".");

// RECORD's write: the price list line to PRICELST.EVC and the line with
// the stock received to PRICELST.$$$, each when its target opened, each on
// a line of its own and before an end-of-file mark (appendLinesOnNewLine).
void appendPriceListEntry(const PriceListEntry& entry, int64_t stockReceived,
                          const RecordTargets& targets, const std::filesystem::path& dir = ".");

// Deletes PRICELST.$$$ in dir when it exists.
void removeWorkingPriceList(const std::filesystem::path& dir = ".");

}  // namespace zemlo
