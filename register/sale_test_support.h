// A small world for the sale screens' tests: a fresh directory the test
// runs in, a scripted platform, a register state with settings made in
// code (salespeople A and B, sign "$ ", tax 15 %, rounding on, wide docket,
// discounts 10, 15, 20, low-stock factor 50) and a working price list.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/datafiles/price_list.h"
#include "common/devices/scripted_platform.h"
#include "common/testing/open_files.h"
#include "common/testing/temp_directory.h"
#include "register_state.h"
#include "sale_screen.h"

namespace zemlo {

// The two pitches as they appear in scripted.sound.tones, for use with count().
inline constexpr int kLowToneHz = 293;
inline constexpr int kHighToneHz = 893;

// Two of the five salesperson slots are filled; the others hold the filler \xFF and an empty name.
// Tests change the returned copy and pass it to useSettings.
inline ShopSettings saleSettings() {
  ShopSettings s;
  s.salespersonCode = {'A', 'B', '\xFF', '\xFF', '\xFF'};
  s.salespersonName = {"Anne", "Ben", "", "", ""};
  s.currencySign = "$ ";
  s.roundingCode = 'R';
  s.docketWidth = 40;
  s.lowStockFactor = 50;
  s.taxRate = Amount::fromInteger(15);
  s.lowDiscount = Amount::fromInteger(10);
  s.mediumDiscount = Amount::fromInteger(15);
  s.highDiscount = Amount::fromInteger(20);
  for (std::string& line : s.docketLines) line = "";
  const char* words[] = {"TOTAL", "SUBTOTAL", "TAX", "ROUNDING", "CASH PAID", "CHANGE", "CREDIT TENDER",
                         "CHEQUE TENDER", "CASH TENDER", "CREDIT REFUND", "CHEQUE REFUND", "CASH REFUND",
                         "SERVED BY"};
  // The words are copied by position, so the list above must keep the order of s.words and hold at
  // least kDocketWordCount entries.
  for (int i = 0; i < kDocketWordCount; ++i) s.words[i] = words[i];
  return s;
}

// Pads the code to 6 and the description to 26 characters, so "MILK" becomes "MILK" and two
// blanks. Longer texts must not be passed, as the pad length is an unsigned difference. The
// wholesale price is half the sale price with the odd cent dropped: 1005 gives 502.
inline PriceListEntry article(const std::string& code, const std::string& description, int64_t saleCents,
                              int64_t minMax = 0, int64_t stock = 100) {
  PriceListEntry e;
  e.code = code + std::string(6 - code.size(), ' ');
  e.description = description + std::string(26 - description.size(), ' ');
  e.wholesalePrice = Amount::fromCents(saleCents / 2);
  e.salePrice = Amount::fromCents(saleCents);
  e.minMaxStock = minMax;
  e.stock = stock;
  return e;
}

// Tests queue their input with keys(), call the screen code on state, and then check the scripted
// screen, the tones or the files in the directory.
class SaleScreenTest : public ::testing::Test {
 protected:
  SaleScreenTest() {
    // Comes before openJournal, which is given no path: the journal has to land in the directory
    // where journal() looks for it.
    directory.enter();
    useSettings(saleSettings());
    state.sale.salesperson = 'A';
    scripted.console.dateTexts.hour = 9;
    scripted.console.dateTexts.minute = 5;
    openJournal(state.journal);
  }

  // Replaces the settings together with the values derived from them; changing state.settings
  // alone would leave state.derived on the old ones.
  void useSettings(const ShopSettings& settings) {
    state.settings = settings;
    state.derived = deriveSettings(settings);
  }

  // PRICELST.$$$ with the entries and their stock counts.
  void writeWorkingPriceList(const std::vector<PriceListEntry>& entries) const {
    std::string bytes;
    for (const PriceListEntry& e : entries) {
      std::string count = std::to_string(e.stock);
      // Three blanks and the count right-aligned in four columns: a stock of 100 is written as "
      // 100". The count may take four characters at most.
      bytes += formatPriceListLine(e) + "   " + std::string(4 - count.size(), ' ') + count + "\r\n";
    }
    writeTestFile(directory.file(kWorkingPriceListFile), bytes);
  }

  void keys(const std::string& text) { scripted.terminal.pushKeys(text); }
  std::string text(int column, int line, int length) const {
    return scripted.console.screen().text(column, line, length);
  }
  int colourAt(int column, int line) const { return scripted.console.screen().at(column, line).attr; }
  int count(int hertz) const {
    int n = 0;
    for (int tone : scripted.sound.tones) n += tone == hertz;
    return n;
  }
  bool priceListHeldOpen() const { return fileHeldOpen(directory.file(kWorkingPriceListFile)); }
  // RESULT.EVC after the journal was closed.
  std::string journal() {
    // Closed before reading, so that the file is complete; a test that goes on booking afterwards
    // has to open the journal again.
    closeJournal(state.journal);
    return readTestFile(directory.file(kJournalFile));
  }

  TemporaryDirectory directory;
  ScriptedPlatform scripted;
  // Declared last because it is built on scripted.platform. Members are destroyed in reverse
  // order, so the state goes before the platform and the directory.
  RegisterState state{scripted.platform};
};

}  // namespace zemlo
