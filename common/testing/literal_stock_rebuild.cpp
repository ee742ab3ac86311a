/*
 * Works out one new stock line for each price list line by joining three sources on the
 * 6-character code: the entry itself, the previous stock and the sums of the journal. The readers
 * take fields strictly in file order, as each read moves the DataReader on, so fields that are not
 * needed are read and dropped. Stock and journal are read to their end, since a code may stand on
 * several lines.
 */
#include "common/testing/literal_stock_rebuild.h"

#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_scan.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

namespace {

PriceListEntry readEntry(DataReader& list) {
  PriceListEntry p;
  p.kind = list.readChar();
  p.code = list.readText(6);
  list.readText(28);  // columns 8-35: the wholesale price is read from column 36 on
  p.wholesalePrice = list.readAmount();
  p.salePrice = list.readAmount();
  p.minMaxStock = list.readInteger();
  list.skipLine();
  return p;
}

// SOLD.$$$ read from its first line for one code.
PreviousStock readPrevious(const std::string& copy, const std::string& code) {
  PreviousStock before;
  std::set<std::tuple<std::string, int64_t, int64_t>> counted;
  DataReader stock(copy, kStockWorkFile);
  while (!stock.atEnd()) {
    stock.readChar();
    if (stock.readText(6) == code) {
      stock.readInteger();
      stock.readInteger();
      // Where a code stands on several lines, stock and amount are those of the last, while the
      // sold counts that isNewSoldCount accepts are added up.
      before.stock = stock.readInteger();
      const int64_t soldToDate = stock.readInteger();
      if (isNewSoldCount(counted, code, before.stock, soldToDate)) before.soldToDate += soldToDate;
      before.amount = stock.readAmount();
    }
    stock.skipLine();
  }
  return before;
}

// The journal read from its first line for one code.
JournalCodeSums readJournal(std::string_view journal, const std::string& code) {
  JournalCodeSums sums;
  DataReader j(journal, kJournalFile);
  while (!j.atEnd()) {
    char kind = j.readChar();
    j.readChar();
    if (j.readText(6) == code && kind != '*' && kind != '#') {
      if (kind == '$') {
        j.readText(40);
        sums.expenses += j.readAmount();
      } else {
        sums.quantity += j.readInteger();
      }
    }
    j.skipLine();
  }
  return sums;
}

}  // namespace

std::string literalRebuild(std::string_view priceList, const std::string* copy, std::string_view journal,
                           bool stockKeeping) {
  DataReader list(priceList, kPriceListFile);
  DataWriter out;
  while (!list.atEnd()) {
    PriceListEntry p = readEntry(list);
    PreviousStock before = copy ? readPrevious(*copy, p.code) : PreviousStock{};
    JournalCodeSums sums = readJournal(journal, p.code);
    StockEntry e;
    e.kind = p.kind == '$' ? '$' : ' ';
    e.code = p.code;
    e.minMaxStock = p.minMaxStock;
    e.soldThisPeriod = sums.quantity;
    // With 10 in stock, 40 sold to date, 3 sold and 1 returned, quantity is 2: stock becomes 8, or
    // 0 without stock keeping, and soldToDate 42.
    e.stock = stockKeeping ? before.stock - sums.quantity : 0;
    e.soldToDate = before.soldToDate + sums.quantity;
    // For an expense category this field carries the running total instead of a price: 20.00
    // before and -5.00 in the journal give 15.00.
    e.wholesalePrice = e.isExpense() ? before.amount + sums.expenses : p.wholesalePrice;
    if (!e.isExpense()) {
      e.periodValueWholesale = p.wholesalePrice * Amount::fromInteger(sums.quantity);
      e.salePrice = p.salePrice;
      e.periodValueSale = p.salePrice * Amount::fromInteger(sums.quantity);
    }
    out.text(formatFinalizeStockLine(e)).endLine();
  }
  return out.take();
}

}  // namespace zemlo
