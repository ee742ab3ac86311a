/*
 * Holds the journal's record layouts to exact text and then exercises opening, appending and
 * closing on real files. The layout tests compare formatter results with literal lines, which
 * carry no line end; the file tests read the bytes back, where each record is followed by CR LF.
 * The last test makes a write fail part way and expects the journal to stay usable.
 */
#include "journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(JournalTest, StartRecordWritesTheYearWithoutFixedWidth) {
  struct Case {
    JournalStart record;
    const char* expected;
  };
  Case cases[] = {
      {{3, 2, 1995, 9, 5}, "* START   3 Feb 95           9:05"},
      {{28, 10, 2003, 17, 30}, "* START  28 Okt 3          17:30"},
      {{1, 12, 2010, 0, 0}, "* START   1 Dez 10           0:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatJournalStart(c.record), c.expected);
}

// The 72 characters are 8 for kind and code, 10 for the quantity, three prices of 10, then 12 each
// for the line total and the time. A return carries its minus sign in the quantity and in all four
// amounts.
TEST(JournalTest, ItemRecordColumns) {
  JournalItem sale{'A', "SOAP01", 3, Amount::fromCents(120), Amount::fromCents(295),
                   Amount::fromCents(266), Amount::fromCents(798), 9, 7};
  std::string line = formatJournalItem(sale);
  EXPECT_EQ(line, "A SOAP01         3      1.20      2.95      2.66        7.98        9:07");
  EXPECT_EQ(line.size(), 72u);

  JournalItem back{'@', "SOAP01", -2, -Amount::fromCents(120), -Amount::fromCents(295),
                   -Amount::fromCents(295), -Amount::fromCents(590), 14, 0};
  EXPECT_EQ(formatJournalItem(back), "@ SOAP01        -2     -1.20     -2.95     -2.95       -5.90       14:00");
}

// 1000000.00 fills all ten characters of a price column, so the column grows to 11 and a blank
// still parts it from its neighbour. Readers that split the line at blanks, as the journal scan
// does, depend on that blank. The line total fits its 12 characters and does not grow.
TEST(JournalTest, WidePriceWidensItsColumn) {
  JournalItem sale{'B', "TV    ", 1, Amount::fromCents(100000000), Amount::fromCents(999999999),
                   Amount::fromCents(999999999), Amount::fromCents(999999999), 10, 30};
  EXPECT_EQ(formatJournalItem(sale),
            "B TV             1 1000000.00 9999999.99 9999999.99  9999999.99       10:30");
}

TEST(JournalTest, TotalRecordColumns) {
  JournalTotal total{Amount::fromCents(1595), Amount(), Amount::fromCents(500), Amount::fromCents(138),
                     Amount::fromCents(2095), Amount::fromCents(2500), Amount::fromCents(405)};
  std::string line = formatJournalTotal(total);
  // The blank at the end belongs to the record and is the last of its 81 characters.
  EXPECT_EQ(line, "# Total*     15.95      0.00      5.00      1.38       20.95       25.00    4.05 ");
  EXPECT_EQ(line.size(), 81u);
  EXPECT_EQ(formatJournalTotal(JournalTotal{}),
            "# Total*      0.00      0.00      0.00      0.00        0.00        0.00    0.00 ");
}

// The sizes expected below are the 33, 72 and 81 characters of the start, item and total records,
// each with 2 more for CR LF. Reopening must continue at the end of the file, so the start record
// has to survive it.
TEST(JournalTest, RecordsAppendAcrossOpensAndClose) {
  TemporaryDirectory dir;
  Journal journal(dir.path());
  EXPECT_FALSE(journal.isOpen());
  ASSERT_TRUE(openJournal(journal));
  appendJournalStart(journal, {3, 2, 1995, 9, 5});
  closeJournal(journal);
  EXPECT_FALSE(journal.isOpen());
  ASSERT_TRUE(openJournal(journal));
  EXPECT_TRUE(openJournal(journal));  // already open
  appendJournalItem(journal, JournalItem{'A', "SOAP01", 1, Amount(), Amount(), Amount(), Amount::fromCents(1), 9, 5});
  // Written through at once, before the close.
  EXPECT_EQ(dir.read(kJournalFile).size(), 35u + 74u);
  appendJournalTotal(journal, JournalTotal{});
  closeJournal(journal);
  closeJournal(journal);  // closing twice is harmless
  std::string bytes = dir.read(kJournalFile);
  EXPECT_EQ(bytes.substr(0, 35), "* START   3 Feb 95           9:05\r\n");
  EXPECT_EQ(bytes.size(), 35u + 74u + 83u);
}

TEST(JournalTest, FailuresAreFlagsOnOpenAndRuntimeErrorsOnWrite) {
  TemporaryDirectory dir;
  // The directory is not there, so the open fails and the append below meets a journal that was
  // never opened.
  Journal nowhere(dir / "missing-dir");
  EXPECT_FALSE(openJournal(nowhere));
  try {
    appendJournalTotal(nowhere, JournalTotal{});
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 101);
    EXPECT_EQ(e.file(), "RESULT.EVC");
  }
}

// Lets files of this process grow to at most `bytes` while it lives, the
// way a nearly full disk does: a write across the limit stops part way.
class FileSizeLimit {
 public:
  // Exceeding the limit raises SIGXFSZ, which by default kills the process; with the signal
  // ignored, the write fails with an error instead.
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Lowering just the soft limit lets the destructor raise it again without special rights.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST(JournalTest, AWriteThatStopsPartWayLeavesWholeRecordsOnly) {
  TemporaryDirectory dir;
  Journal journal(dir.path());
  ASSERT_TRUE(openJournal(journal));
  appendJournalStart(journal, {3, 2, 1995, 9, 5});
  const std::string start = dir.read(kJournalFile);
  const JournalItem item{'A', "SOAP01", 1, Amount(), Amount(), Amount(), Amount::fromCents(1), 9, 5};
  {
    // The limit is 35 + 20 = 55 bytes, while the item record needs 74 more, so at most 20 of them
    // reach the file.
    FileSizeLimit nearlyFull(start.size() + 20);  // room for a part of the item record
    try {
      appendJournalItem(journal, item);
      FAIL() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 101);
    }
    EXPECT_EQ(dir.read(kJournalFile), start) << "the torn part is cut back";
  }
  // The limit is lifted by now. The same open journal must take this record directly after the
  // start record, with no remains of the failed item between them.
  appendJournalTotal(journal, JournalTotal{});
  closeJournal(journal);
  EXPECT_EQ(dir.read(kJournalFile), start + formatJournalTotal(JournalTotal{}) + "\r\n");
}

}  // namespace
}  // namespace zemlo
