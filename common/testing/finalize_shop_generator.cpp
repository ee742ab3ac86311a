/*
 * Builds the three files of a shop from one seed, with codes that meet because generatedCode makes
 * them from entry numbers in all three. JournalMaker picks the kind of record mainly by the line's
 * index and its details from a single random sequence, so one draw more or less changes the draws
 * after it. Irregular shops get extra lines appended to the price list and stock file, and odd
 * records mixed into the journal.
 */
#include "common/testing/finalize_shop_generator.h"

#include <random>

#include "common/datafiles/journal.h"
#include "common/testing/price_list_generator.h"

namespace zemlo {
namespace {

constexpr const char* kJunkLines[] = {
    "  a line that is no record",  "lower case text ABC",   "A",
    "#",                           "* START ",              "Q NOSUCH        1",
    "x A00001        3 a note in the margin"};

class JournalMaker {
 public:
  JournalMaker(size_t entries, unsigned seed, bool irregular)
      : entries_(entries), random_(seed), irregular_(irregular) {}

  std::string make(size_t lines) {
    std::string bytes;
    bytes.reserve(lines * 75);
    for (size_t i = 0; i < lines; ++i) bytes += line(i) + "\r\n";
    return bytes;
  }

 private:
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  std::string line(size_t i) {
    if (i % 1000 == 0) return formatJournalStart({1 + static_cast<int>(i % 28), 2, 1995, 9, 5});
    if (i % 4 == 3) return formatJournalTotal({Amount::fromCents(1000), {}, {}, Amount::fromCents(100),
                                               Amount::fromCents(1000), Amount::fromCents(2000),
                                               Amount::fromCents(1000)});
    if (irregular_ && pick(40) == 0) return kJunkLines[pick(std::size(kJunkLines))];
    return item();
  }

  std::string item() {
    size_t entry = pick(entries_);
    JournalItem r;
    // Codes with Z belong to entries from number 2,500,000 on, so Z00007 in place of A00007 is
    // unknown to a shorter price list.
    r.code = irregular_ && pick(50) == 0 ? "Z" + generatedCode(entry).substr(1) : generatedCode(entry);
    r.hour = 10;
    r.minute = 30;
    if (entry % 20 == 19) {  // an expense category of the generated price list
      r.kind = '$';
      r.lineTotal = -Amount::fromCents(static_cast<int64_t>(1 + pick(5000)));
      return formatJournalItem(r);
    }
    r.salePrice = Amount::fromCents(static_cast<int64_t>(100 + pick(9000)));
    r.wholesalePrice = r.salePrice * Amount::fromCents(60);
    r.unitPrice = r.salePrice;
    r.quantity = 1 + static_cast<int>(pick(12));
    r.kind = static_cast<char>('A' + pick(5));
    if (pick(15) == 0) {  // a return
      r.kind = '@';
      r.quantity = -r.quantity;
      r.salePrice = -r.salePrice;
      r.wholesalePrice = -r.wholesalePrice;
      r.unitPrice = r.salePrice;
    }
    // The return's sign is already in unitPrice, so the quantity counts without its own: -3 at
    // -5.00 gives -15.00, where two signs would give +15.00.
    r.lineTotal = r.unitPrice * Amount::fromInteger(r.quantity < 0 ? -r.quantity : r.quantity);
    return formatJournalItem(r);
  }

  size_t entries_;
  std::mt19937 random_;
  bool irregular_;
};

// Lines of a generated file whose index is a multiple of every, again.
std::string everyNthLine(const std::string& bytes, size_t every) {
  std::string copies;
  size_t start = 0;
  for (size_t i = 0; start < bytes.size(); ++i) {
    // bytes must end in a line break: without one, find gives npos, npos + 1 is 0, and the scan
    // goes back to the start.
    size_t end = bytes.find('\n', start) + 1;
    if (i % every == 0) copies.append(bytes, start, end - start);
    start = end;
  }
  return copies;
}

}  // namespace

GeneratedShop generateFinalizeShop(size_t entries, size_t journalLines, unsigned seed, bool irregular) {
  GeneratedShop shop;
  shop.priceList = generatePriceList(entries, seed);
  shop.stockFile = generateStockFile(entries, seed);
  if (irregular) {
    // Codes recorded twice, and stock lines of codes the price list lost.
    shop.priceList += everyNthLine(shop.priceList, 37);
    shop.stockFile += everyNthLine(shop.stockFile, 23);
    std::string longer = generateStockFile(entries + 40, seed + 1);
    shop.stockFile += everyNthLine(longer, 41);
    // The last 40 lines, found by counting on lines of equal length: with 100 entries, those of
    // entries 100 to 139, which the price list does not hold.
    shop.stockFile += longer.substr(longer.size() - 40 * (longer.size() / (entries + 40)));
  }
  shop.journal = JournalMaker(entries, seed, irregular).make(journalLines);
  return shop;
}

}  // namespace zemlo
