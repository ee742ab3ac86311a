#include "journal_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base/runtime_error.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/journal.h"
#include "common/testing/finalize_shop_generator.h"
#include "daily_results.h"
#include "day_sums.h"
#include "finalize_test_support.h"

namespace zemlo {
namespace {

// Everything the day's sums leave: each figure, the title, the start
// lines and the error, if any.
struct Outcome {
  std::vector<int64_t> figures;
  std::string dayTitle, dayBlock, error;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "error " << o.error << ", title '" << o.dayTitle << "', block '" << o.dayBlock << "', figures";
  for (int64_t f : o.figures) out << ' ' << f;
  return out;
}

Outcome outcomeOf(const FinalizeState& state, std::string error) {
  Outcome o{{}, state.dayTitle, state.dayBlock, std::move(error)};
  forEachSummedFigure(state, [&](const auto& figure) { o.figures.push_back(figureValue(figure)); });
  return o;
}

std::string item(char kind, const std::string& quantity, const std::string& price) {
  return std::string(1, kind) + "MILK1 " + "  " + quantity + "  " + price + "  " + price + "  " + price + "  " +
         price + "\r\n";
}

std::string total(const std::string& cash) {
  return "#      " + cash + "     0.00     0.00     0.45  " + cash + "     5.00     2.00\r\n";
}

const std::string kStart = "* START  3 Feb 95          9:00\r\n";
const std::string kBig = "9000000000000";  // 9 x 10^18 millionths: two of them pass 64 bits

// The line twice, in two pieces when cut at 60: either alone fits.
std::string inOrderOnly(const std::string& line) {
  return line + kStart + kStart + line + kStart;
}

struct PiecesCase {
  const char* name;
  std::string journal;
  std::vector<uint64_t> cuts;
  bool pieced;  // the pieces' sums must be taken, not the reading from the start
  bool fails;   // the reading from the start ends on an error
};

// Whole journals repeated so that cuts fall on every kind of place.
std::string times(const std::string& bytes, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += bytes;
  return out;
}

std::vector<uint64_t> every(uint64_t step, uint64_t size) {
  std::vector<uint64_t> cuts;
  for (uint64_t at = step; at < size; at += step) cuts.push_back(at);
  return cuts;
}

std::vector<PiecesCase> piecesCases() {
  const std::string regular = generateFinalizeShop(40, 3000, 7, false).journal;
  const std::string irregular = generateFinalizeShop(40, 3000, 9, true).journal;
  const std::string day = kStart + item('A', "2", "1.50") + item('@', "1", "1.50") + total("3.00");
  const std::string dayTwo = "* START  4 Feb 95         10:00\r\n" + item('B', "3", "2.25") + total("6.75");
  const std::string bad = item('A', "2", "1.5x");
  const std::string badLater = item('B', "z", "1.00");
  return {
      {"generated, cut in mid-record", regular, {regular.size() / 3, regular.size() * 2 / 3}, true, false},
      {"generated, many pieces", regular, every(997, regular.size()), true, false},
      {"generated with lines that are no record", irregular, every(1201, irregular.size()), false, true},
      {"cut on a line feed and on a record start", day + dayTwo, {day.size() - 1, day.size() + 1}, true, false},
      {"the last title from an earlier piece", dayTwo + times(item('A', "1", "1.00"), 20), {60, 200}, true, false},
      {"bad numbers in the second and third pieces", times(day, 4) + bad + times(day, 4) + badLater + day,
       {day.size() * 2, day.size() * 6}, false, true},
      {"overflow only in journal order", kStart + total(kBig) + times(day, 3) + total(kBig) + total("-" + kBig),
       {kStart.size() + 5, kStart.size() + 4 * day.size() + 10}, false, true},
      {"item count overflow only in journal order", inOrderOnly(item('Z', "5000000000000000000", "0")),
       {60}, false, true},
      {"tally amount overflow only in journal order", inOrderOnly(item('B', "0", kBig)), {60}, false, true},
      {"returns overflow only in journal order", inOrderOnly(item('@', "1", kBig)), {60}, false, true},
      {"expenses overflow only in journal order", inOrderOnly(item('$', "0", "-" + kBig)), {60}, false, true},
      {"large sums that cancel", total(kBig) + times(day, 3) + total("-" + kBig) + total(kBig),
       {day.size(), day.size() * 3 + 70}, true, false},
      {"a product too large in one record", times(day, 3) + item('A', "1000000000", "9000000.00") + day,
       {day.size() * 2}, false, true},
      {"end-of-file mark in the second piece", times(day, 3) + "\x1a" + times(dayTwo, 3), {40, 200}, true, false},
      {"end-of-file mark in the first piece", day + "\x1a" + times(bad + dayTwo, 3), {day.size() + 30, 300}, true, false},
      {"carriage returns only", std::string("A") + "MILK1   2  1.5  1.5  1.5  3.0\r#  1 2 3 4 5 6 7\r" + day,
       {10, 40}, false, false},
      {"no final line end", times(day, 3) + "#      3.00", {50, 150}, true, false},
      // Read from its own start, the third line of the record holds a total.
      {"record running on over lines", times(day, 2) + "AMILK1   2\r\n  1.5  1.5\r\n1.5 3.0 " + total("1.00") + day,
       {day.size() * 2 + 13}, false, false},
  };
}

class JournalPiecesTest : public ::testing::Test, public FinalizeFixture {
 protected:
  JournalPiecesTest() { loadShop(); }

  Outcome fromTheStart(const std::string& journal) {
    const std::string error = runtimeErrorOf([&] { sumJournal(state, journal); });
    return outcomeOf(state, error);
  }

  // As summariseDay sums a large journal: in pieces, or from the start
  // where the pieces do not show the result. The pieces' sums come with
  // the whole file handed over.
  Outcome inPieces(const std::string& journal, const std::vector<uint64_t>& cuts, size_t chunkSize, bool& pieced) {
    writeFile(kJournalFile, journal);
    ReadOnlyFile file(kJournalFile);
    sumJournal(state, {});
    std::string seen;
    pieced = sumJournalInPieces(state, file.fd(), file.size(), cuts, nullptr,
                                [&seen](std::string_view bytes) { seen += bytes; }, chunkSize);
    if (pieced) {
      EXPECT_EQ(seen, journal);
      return outcomeOf(state, "no error");
    }
    return fromTheStart(journal);
  }
};

TEST_F(JournalPiecesTest, PiecesGiveTheSumsAndErrorsOfTheReadingFromTheStart) {
  for (const PiecesCase& c : piecesCases()) {
    const Outcome expected = fromTheStart(c.journal);
    EXPECT_EQ(expected.error != "no error", c.fails) << c.name << ": " << expected.error;
    for (size_t chunkSize : {size_t(7), size_t(64), size_t(256) << 10}) {
      SCOPED_TRACE(std::string(c.name) + ", chunks of " + std::to_string(chunkSize));
      bool pieced = false;
      EXPECT_EQ(inPieces(c.journal, c.cuts, chunkSize, pieced), expected);
      if (c.pieced) {
        EXPECT_TRUE(pieced);
      }
    }
  }
}

// A large journal takes the pieces in the run itself: the same sums, the
// same screen and the stock figures' index over the whole journal.
TEST_F(JournalPiecesTest, SummariseDayOnALargeJournal) {
  const std::string journal = generateFinalizeShop(200, 30000, 5, false).journal;
  ASSERT_GT(journal.size(), size_t(1) << 20);
  const Outcome expected = fromTheStart(journal);
  writeFile(kJournalFile, journal);
  summariseDay(state);
  EXPECT_EQ(outcomeOf(state, "no error"), expected);
  ASSERT_TRUE(state.journalSums.has_value());
  const std::string screen = text(1, 1, 80) + text(1, 25, 80);
  summariseDay(state);
  EXPECT_EQ(text(1, 1, 80) + text(1, 25, 80), screen);
}

}  // namespace
}  // namespace zemlo
