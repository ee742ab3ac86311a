/*
 * Generates repeatable shop data from a seed. For each day sampleArchives makes a DayWriter, which
 * appends records to the archive's bytes and adds to its figures in the same step, so the two
 * agree by construction. Each transaction is written as its item lines, if it has any, followed by
 * one call of total, which counts it. Price list and stock file are built from the same code and
 * price formulas as the sales, so codes match across the files.
 */
#include "sample_shop.h"

#include <chrono>
#include <fstream>
#include <random>

#include "common/base/calendar_texts.h"
#include "common/datafiles/amount.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"

namespace zemlo {
namespace {

constexpr int kArticles = 20;
constexpr const char* kLineEnd = "\r\n";

// Pads to five digits: 7 gives A00007. A number of more than five digits would make the unsigned
// subtraction wrap.
std::string articleCode(int n) {
  std::string digits = std::to_string(n);
  return "A" + std::string(5 - digits.size(), '0') + digits;
}

// From 150 for article 0 to 1955 for article 19.
int64_t articleCents(int n) { return 150 + 95 * n; }

// Holds a reference to the archive, which must outlive the writer and stay in place while it is
// used.
class DayWriter {
 public:
  DayWriter(SampleArchive& archive, unsigned seed) : archive_(archive), random_(seed) {}

  void line(const std::string& text) {
    archive_.bytes += text + kLineEnd;
    ++archive_.records;
  }
  void start(const std::chrono::year_month_day& date) {
    line(formatJournalStart({static_cast<int>(unsigned(date.day())), static_cast<int>(unsigned(date.month())),
                             static_cast<int>(date.year()), 8, 5}));
  }
  void sale() {
    const int items = pick(1, 4);
    int64_t due = 0;
    for (int i = 0; i < items; ++i) {
      const int article = pick(0, kArticles - 1), quantity = pick(1, 3);
      const Amount price = Amount::fromCents(articleCents(article));
      // The braces matter: they fix the order of the random draws from left to right. As plain
      // function arguments the draws could come in another order and change the bytes for a seed.
      line(formatJournalItem({static_cast<char>('A' + pick(0, 2)), articleCode(article), quantity,
                              Amount::fromCents(articleCents(article) / 2), price, price, price * quantity,
                              pick(9, 18), pick(0, 59)}));
      due += articleCents(article) * quantity;
      archive_.figures.itemsSold += quantity;
    }
    // About one sale in four pays half by cheque, rounded down, and about one in five puts all the
    // rest on credit; cash is what remains. For 245 due with both, cheque is 122, credit 123 and
    // cash 0, so the three parts add up to the amount due.
    const int64_t cheque = pick(0, 3) == 0 ? due / 2 : 0, credit = pick(0, 4) == 0 ? due - cheque : 0;
    total(due - cheque - credit, cheque, credit, due / 11, due);
  }
  void refund() {
    const int article = pick(0, kArticles - 1), quantity = pick(1, 2);
    const Amount price = -Amount::fromCents(articleCents(article));
    // Quantity and price are both written negative, but the line amount multiplies by the positive
    // quantity and so stays negative. Two of article 2 at 340 give -680, and tax -61, as division
    // drops the fraction towards zero.
    line(formatJournalItem({'@', articleCode(article), -quantity, Amount::fromCents(-articleCents(article) / 2),
                            price, price, price * quantity, 12, 30}));
    archive_.figures.itemsReturned += quantity;
    archive_.figures.returnsCents -= articleCents(article) * quantity;
    const int64_t refund = -articleCents(article) * quantity;
    total(refund, 0, 0, refund / 11, refund);
  }
  // The payment shows only in the item line and pettyCents; the closing total is all zeros, so it
  // counts as a transaction without touching the takings.
  void petty() {
    const int64_t paid = pick(100, 2500);
    line(formatJournalItem({'$', "PETTY ", 0, {}, {}, {}, Amount::fromCents(-paid), 15, 0}));
    archive_.figures.pettyCents -= paid;
    total(0, 0, 0, 0, 0);
  }
  void total(int64_t cash, int64_t cheque, int64_t credit, int64_t tax, int64_t due) {
    line(formatJournalTotal({Amount::fromCents(cash), Amount::fromCents(cheque), Amount::fromCents(credit),
                             Amount::fromCents(tax), Amount::fromCents(due), Amount::fromCents(cash), {}}));
    DayFigures& f = archive_.figures;
    ++f.transactions;
    f.cashCents += cash;
    f.chequeCents += cheque;
    f.creditCents += credit;
    f.taxCents += tax;
    f.totalCents += due;
  }
  // Both ends are included. The standard leaves the distribution's algorithm open, so another
  // standard library may give other bytes for the same seed.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  SampleArchive& archive_;
  std::mt19937 random_;
};

std::string archiveName(const std::chrono::year_month_day& date) {
  const int year = static_cast<int>(date.year());
  return "RES" + twoDigits(shortYear(year)) + std::string(kMonthNames[unsigned(date.month()) - 1]) + "." +
         twoDigits(static_cast<int>(unsigned(date.day())));
}

std::string isoText(const std::chrono::year_month_day& date) {
  return std::to_string(static_cast<int>(date.year())) + "-" + twoDigits(static_cast<int>(unsigned(date.month()))) +
         "-" + twoDigits(static_cast<int>(unsigned(date.day())));
}

}  // namespace

std::vector<SampleArchive> sampleArchives(int days, int recordsPerDay, unsigned seed) {
  using namespace std::chrono;
  std::vector<SampleArchive> archives;
  const sys_days first = sys_days(year{2026} / January / 1);
  for (int d = 0; d < days; ++d) {
    const year_month_day date{first + std::chrono::days(d)};
    SampleArchive archive{archiveName(date), isoText(date), {}, 0, {}};
    // Each day has its own generator, so asking for more days leaves the earlier ones unchanged.
    DayWriter day(archive, seed + d);
    day.start(date);
    // Checked between transactions, never inside one, so a day can run over: at 9 of 10 records a
    // sale of four items and its total ends at 14. The start record counts too.
    while (archive.records < recordsPerDay) {
      const int kind = day.pick(0, 19);
      if (kind == 0) day.refund();
      else if (kind == 1) day.petty();
      else if (kind == 2) day.total(0, 0, 0, 0, 0);  // the drawer opened alone
      else day.sale();
    }
    archives.push_back(std::move(archive));
  }
  return archives;
}

std::string samplePriceList() {
  std::string text;
  for (int n = 0; n < kArticles; ++n) {
    PriceListEntry entry{' ', articleCode(n), "Article number " + std::to_string(n), Amount::fromCents(articleCents(n) / 2),
                         Amount::fromCents(articleCents(n)), 10 + n, 0};
    // Descriptions fill a fixed field of 26 characters, so shorter ones are padded with blanks.
    entry.description.resize(26, ' ');
    text += formatPriceListLine(entry) + kLineEnd;
  }
  PriceListEntry petty{'$', "PETTY ", "Petty cash", {}, {}, 0, 0};
  petty.description.resize(26, ' ');
  return text + formatPriceListLine(petty) + kLineEnd;
}

std::string sampleStockFile() {
  std::string text;
  for (int n = 0; n < kArticles; ++n)
    text += formatStockRecordLine(' ', articleCode(n), 10 + n, 5 + 2 * n, Amount::fromCents(articleCents(n) / 2),
                                  Amount::fromCents(articleCents(n))) + kLineEnd;
  return text + formatStockRecordLine('$', "PETTY ", 0, 0, {}, {}) + kLineEnd;
}

std::string archiveText(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + kLineEnd;
  return text;
}

void writeSampleShop(const std::filesystem::path& folder, const std::vector<SampleArchive>& archives) {
  auto write = [&](const std::string& name, const std::string& bytes) {
    // Binary mode keeps the line ends as built. The temporary stream closes at the end of the
    // statement, so the file is complete when write returns.
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
  };
  for (const SampleArchive& archive : archives) write(archive.name, archive.bytes);
  write(kPriceListFile, samplePriceList());
  write(kStockFile, sampleStockFile());
}

}  // namespace zemlo
