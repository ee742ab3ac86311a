// The records of a CSV text (RFC 4180: fields separated by commas, a field
// in double quotes may hold commas, line ends and doubled quotes), read
// strictly through libcsv: a quote inside an unquoted field, text after a
// closing quote and a quoted field left open are errors, not guesses.
//
// Each record knows the line it starts on, so that a caller can name the
// line of a spreadsheet row it refuses. Spaces are part of a field, as the
// RFC has it. Lines may end in CR LF, LF or a lone CR; blank lines are
// passed over, and a UTF-8 byte order mark at the start is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zemlo {

struct CsvRecord {
  long line = 0;  // 1-based line the record starts on
  std::vector<std::string> fields;
};

struct CsvText {
  std::vector<CsvRecord> records;  // the records read before any error
  long errorLine = 0;              // 0 when the whole text was read
  std::string error;               // what was wrong there, in words
};

CsvText readCsv(std::string_view text);

}  // namespace zemlo
