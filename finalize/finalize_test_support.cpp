/*
 * Builds the fixed shop that finalize's tests count: settings, price list and a two-session
 * journal whose figures the expected results depend on. The fixture enters its temporary folder
 * first, since the journal writers and the settings reader use bare file names in the current
 * folder.
 */
#include "finalize_test_support.h"

#include "common/datafiles/journal.h"
#include "common/base/runtime_error.h"

namespace zemlo {

std::string finalizeSettingsFile() {
  std::string file = "AAnne     \r\nBBen      \r\n";
  for (int i = 0; i < 3; ++i) file += "\xFF\xFF        \r\n";
  file += "SERIAL0\r\n$  R 40 3 10 15.00 5.00 10.00 15.00\r\n";
  return file;
}

std::string finalizePriceListFile() {
  return " MILK1  Milk 1 litre                     0.60       0.99    20\r\n"
         " BREAD  Bread                            1.10       2.40    10\r\n"
         "$CLEAN  Cleaning materials               0.00       0.00     0\r\n";
}

namespace {

Amount cents(int64_t value) { return Amount::fromCents(value); }

JournalItem item(char kind, const char* code, int quantity, int64_t wholesale, int64_t sale, int64_t unit,
                 int64_t line) {
  // Every item is stamped 9:00, also those written after the 13:30 start.
  return JournalItem{kind, code, quantity, cents(wholesale), cents(sale), cents(unit), cents(line), 9, 0};
}

}  // namespace

void writeSampleJournal() {
  Journal journal;
  openJournal(journal);
  appendJournalStart(journal, {3, 2, 1995, 9, 0});
  appendJournalItem(journal, item('A', "MILK1 ", 2, 60, 99, 99, 198));
  appendJournalItem(journal, item('A', "BREAD ", 1, 110, 240, 216, 216));
  // The lines add up to 1.98 + 2.16 = 4.14 but the total is 4.15, so a test can tell item sums
  // from totals. The 0.54 is the 15 % tax contained in 4.15: 4.15 * 15 / 115.
  appendJournalTotal(journal, {cents(415), {}, {}, cents(54), cents(415), cents(500), cents(85)});
  appendJournalItem(journal, item('@', "BREAD ", -1, -110, -240, -240, -240));
  appendJournalTotal(journal, {cents(-240), {}, {}, cents(-31), cents(-240), {}, {}});
  closeJournal(journal);
  // Opened again to add a second start record; the printed heading takes its 13:30 from this last
  // one.
  openJournal(journal);
  appendJournalStart(journal, {3, 2, 1995, 13, 30});
  appendJournalItem(journal, item('B', "MILK1 ", 3, 60, 99, 99, 297));
  appendJournalTotal(journal, {{}, cents(297), {}, cents(39), cents(297), cents(297), {}});
  appendJournalItem(journal, item('$', "CLEAN ", 0, 0, 0, 0, -1250));
  appendJournalItem(journal, item('$', "CLEAN ", 0, 0, 0, 0, -750));
  appendJournalTotal(journal, {{}, {}, {}, {}, {}, cents(-2000), {}});
  closeJournal(journal);
}

std::string runtimeErrorOf(const std::function<void()>& call) {
  // Only RuntimeError is caught; another exception passes through to the test.
  try {
    call();
  } catch (const RuntimeError& error) {
    return error.what();
  }
  return "no error";
}

FinalizeFixture::FinalizeFixture() {
  directory.enter();
  scripted.clock.current = DateTime{1995, 2, 3, 14, 5, 0, 0};
}

void FinalizeFixture::loadShop() {
  writeFile(kShopSettingsFile, finalizeSettingsFile());
  state.settings = *readShopSettings(SettingsExtent::kFinalize);
  // Day first here, while the clock's DateTime above takes the year first; both must name the same
  // day.
  state.date = FinalizeDate{3, 2, 1995};
}

std::string FinalizeFixture::text(int column, int line, int length) const {
  return scripted.console.screen().text(column, line, length);
}

uint8_t FinalizeFixture::attribute(int column, int line) const {
  // The high four bits are the background and the low four the text colour: 0x4F is white on red.
  return scripted.console.screen().at(column, line).attr;
}

}  // namespace zemlo
