/*
 * Runs readCsv over short literal texts in two parameterised suites, one for texts that read to
 * the end and one for texts that stop at an error. Both check the line numbers as well as the
 * content, since callers use them to name a row.
 */
#include "csv_reader.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::string text;
  std::vector<long> lines;   // the line each record starts on
  std::vector<Fields> records;
};

class CsvReaderRead : public testing::TestWithParam<ReadCase> {};

// The records are split into two parallel lists, so that a wrong line number and a wrong field
// fail separately.
TEST_P(CsvReaderRead, RecordsAndTheirLines) {
  const CsvText csv = readCsv(GetParam().text);
  EXPECT_EQ(csv.errorLine, 0) << csv.error;
  std::vector<long> lines;
  std::vector<Fields> records;
  for (const CsvRecord& record : csv.records) {
    lines.push_back(record.line);
    records.push_back(record.fields);
  }
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(records, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvReaderRead,
    testing::Values(
        ReadCase{"CrLfLines", "a,b\r\nc,d\r\n", {1, 2}, {{"a", "b"}, {"c", "d"}}},
        ReadCase{"LfAndLoneCr", "a,b\nc\rd", {1, 2, 3}, {{"a", "b"}, {"c"}, {"d"}}},
        ReadCase{"QuotedCommaAndQuote", "\"Bread, brown\",\"6\"\" pie\"\r\n", {1}, {{"Bread, brown", "6\" pie"}}},
        ReadCase{"LineEndInsideQuotesKeepsTheStartLine", "x\r\n\"two\r\nlines\",y\r\nz\r\n", {1, 2, 4},
                 {{"x"}, {"two\r\nlines", "y"}, {"z"}}},
        ReadCase{"BlankLinesPassedOverAndCounted", "a\r\n\r\n\nb\r\n", {1, 4}, {{"a"}, {"b"}}},
        ReadCase{"SpacesAndEmptyFieldsKept", " a , ,\r\n", {1}, {{" a ", " ", ""}}},
        ReadCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFtype,code", {1}, {{"type", "code"}}},
        ReadCase{"EmptyText", "", {}, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct ErrorCase {
  const char* name;
  std::string text;
  long errorLine;
  size_t recordsBefore;
};

class CsvReaderError : public testing::TestWithParam<ErrorCase> {};

// The wording of the error is left open; only its presence is checked.
TEST_P(CsvReaderError, NamesTheLine) {
  const CsvText csv = readCsv(GetParam().text);
  EXPECT_EQ(csv.errorLine, GetParam().errorLine);
  EXPECT_FALSE(csv.error.empty());
  EXPECT_EQ(csv.records.size(), GetParam().recordsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvReaderError,
    testing::Values(ErrorCase{"QuoteInsideUnquotedField", "a,b\r\nc,d\"e\r\n", 2, 1},
                    ErrorCase{"TextAfterClosingQuote", "a\r\n\"b\"c,d\r\n", 2, 1},
                    ErrorCase{"QuoteLeftOpenNamesItsStart", "a\r\nb,\"c\r\nd\r\n", 2, 1}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zemlo
