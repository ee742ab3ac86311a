#include "archive_rows.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "iso_dates.h"

namespace zemlo {
namespace {

TEST(ArchiveRecords, LinesWithoutAKindCharacterAreNoRecordAndLeadingCharactersArePassedOver) {
  const std::string bytes =
      "\r\n"
      "  1234 lower case and digits\r\n"
      "xx# Total*      1.00      0.00      0.00      0.10       1.00       1.00    0.00 \r\n";
  const auto records = readArchiveRecords(bytes, "RES26Jan.01");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].line, 3);
  EXPECT_EQ(records[0].kind, "total");
  EXPECT_EQ(records[0].totalCents, (std::array<int64_t, 7>{100, 0, 0, 10, 100, 100, 0}));
}

TEST(ArchiveRecords, ADamagedNumberNamesTheFileAndTheLineCountedFromTheFirstLine) {
  const std::string bytes = "* START   2 Jan 26           8:00\r\nA CHAIR          1x     1.00\r\n";
  try {
    readArchiveRecords(bytes, "RES26Jan.02", 41);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), RuntimeError::kBadNumber);
    EXPECT_EQ(error.file(), "RES26Jan.02");
    EXPECT_EQ(error.line(), 42);
  }
}

TEST(ArchiveRecords, AStartRecordOfTheYears2000To2009GivesItsDate) {
  const auto records = readArchiveRecords("* START   7 Okt 5          14:05\r\n", "RES05Okt.07");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].startedOn, "2005-10-07");
  EXPECT_EQ(records[0].hour, 14);
  EXPECT_EQ(records[0].minute, 5);
}

struct NameCase {
  const char* name;
  const char* date;  // "" for no archive
};

class ArchiveNames : public testing::TestWithParam<NameCase> {};

TEST_P(ArchiveNames, GiveTheirDate) {
  const auto date = archiveDate(GetParam().name);
  EXPECT_EQ(date.value_or(""), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveNames,
    testing::Values(NameCase{"RES95Feb.03", "1995-02-03"}, NameCase{"RES05Jan.07", "2005-01-07"},
                    NameCase{"RES26Dez.31", "2026-12-31"}, NameCase{"RES24Feb.29", "2024-02-29"},
                    NameCase{"RES25Feb.29", ""}, NameCase{"RES95Dec.03", ""}, NameCase{"RES95Feb03x", ""},
                    NameCase{"DAY95Feb.03", ""}, NameCase{"RES95Feb.03.bak", ""}, NameCase{"RESa5Feb.03", ""}),
    [](const testing::TestParamInfo<NameCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace zemlo
