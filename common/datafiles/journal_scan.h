// The stock figures' reading of the sales journal RESULT.EVC.
//
// For one article or expense code the journal gives two sums: the
// quantities of its sale and return records (returns carry negative
// quantities) and the line totals of its expense records. Start ("*") and
// total ("#") lines count for no code; every other line whose columns 3-8
// hold the code counts its quantity. Codes are compared as texts, exactly.
//
// scanJournalForCode reads the whole journal for one code. JournalCodeIndex
// reads it once for every code and gives the same sums, and the same error
// for a code whose line holds an unreadable number, as a scan for that code
// would; a bad line of a code nobody asks for stays unreported, as it would.
// The index can also be fed the journal's bytes piece by piece as another
// pass reads them, so the file is read once for both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "amount.h"
#include "code_index.h"
#include "data_lines.h"

namespace zemlo {

struct JournalCodeSums {
  int64_t quantity = 0;  // sold less returned
  Amount expenses;       // the expense records' line totals (negative)

  bool operator==(const JournalCodeSums&) const = default;
};

// The sums of one code over the whole journal. Throws RuntimeError(106)
// naming the first line of that code whose number cannot be read or takes
// a sum past what 64 bits hold.
JournalCodeSums scanJournalForCode(std::string_view journal, std::string_view code);

class JournalCodeIndex {
 public:
  // Reads the journal once. The bytes need not outlive the index.
  explicit JournalCodeIndex(std::string_view journal);
  // Over the lines of a walker, read to their end.
  explicit JournalCodeIndex(DataLines& lines);
  // Empty, to be fed with add() and finish().
  JournalCodeIndex() : parts_(1) {}
  // Empty, its codes split by their hash into that many parts (at least
  // one), each to be fed with add(part, ...) and finish(part): the parts
  // can be fed at once, each on a thread of its own.
  static JournalCodeIndex inParts(size_t parts);

  // Takes in the journal's next bytes, in file order; a line cut between
  // two pieces is kept until its end comes. The bytes need not outlive the
  // call. Nothing after an end-of-file mark counts.
  void add(std::string_view bytes);
  // Takes in the last line when the journal does not end with a line feed.
  // After it the index is the one over all the bytes added.
  void finish();
  // As add and finish, for the lines of one part's codes only: each part
  // is given every byte of the journal, in file order.
  void add(size_t part, std::string_view bytes);
  void finish(size_t part);
  size_t parts() const { return parts_.size(); }

  // As scanJournalForCode(journal, code).
  JournalCodeSums sumsFor(std::string_view code) const;

 private:
  // The codes of one part and where the feeding of its lines stands.
  struct Part {
    CodeIndex<JournalCodeSums> byCode;
    std::string cutLine;     // the start of a line whose end is yet to come
    long linesBefore = 0;    // lines taken in by add()
    bool markMet = false;    // an end-of-file mark ended the journal
  };

  explicit JournalCodeIndex(size_t parts) : parts_(parts == 0 ? 1 : parts) {}
  size_t partOf(std::string_view code) const;
  // The lines of a walker whose codes fall in the part, numbered on after
  // linesBefore lines.
  void addLines(size_t part, DataLines& lines, long linesBefore);
  // The whole lines of bytes, after the lines the part took in before.
  void addWholeLines(size_t part, std::string_view bytes);

  std::vector<Part> parts_;
};

}  // namespace zemlo
