// The bytes of the customer's docket, built from the shop settings and the
// figures of the transaction. Two layouts: the wide docket (docketWidth 40)
// and the small one (34 to 39, padded by docketWidth - 34 blanks). Docket
// lines and words of the settings go out exactly as stored; every line ends
// with CR LF. Nothing here asks the printer or writes to it (see docket.h).
#pragma once

#include <string>

#include "common/datafiles/amount.h"
#include "common/datafiles/shop_settings.h"

namespace zemlo {

// What kind of transaction a docket end closes.
enum class DocketKind { kSale, kReturn, kPettyCash, kDrawer };

// One booked article line.
struct DocketArticle {
  std::string description;  // 26 characters
  std::string code;         // 6 characters
  int quantity = 0;
  Amount unitPrice;
  Amount lineAmount;
};

// Everything a docket end prints.
struct DocketEndFigures {
  DocketKind kind = DocketKind::kSale;
  // Totals: subtotal before tax, tax, rounding and amount due; for petty
  // cash the sum received (the expenses, negative).
  Amount subtotal, tax, rounding, due, received;
  Amount credit, cheque, cashReceived, cash, change, pettyCash;
  bool creditUsed = false, chequeUsed = false, cashUsed = false;
  bool taxOn = false, roundingOn = false;
  char salesperson = ' ';
  // The time of the transaction end and the start-up date.
  int hour = 0;
  std::string minuteText = "00";
  int day = 1;
  std::string monthName = "Jan";
  std::string yearText = "00";
};

// The pad of the small docket: docketWidth - 34, at least 0 (6 when wide).
int docketPad(const ShopSettings& settings);

// Two line ends, then the shop name, address and phone lines with their
// releases, then the article code line.
std::string formatDocketHeader(const ShopSettings& settings);
// The article line: 56 characters when wide, docketWidth when small.
std::string formatDocketArticle(const ShopSettings& settings, const DocketArticle& article);

// The parts of the docket end, in the order they print.
std::string formatDocketSeparator(const ShopSettings& settings);
std::string formatDocketTotals(const ShopSettings& settings, const DocketEndFigures& figures);
std::string formatDocketTenders(const ShopSettings& settings, const DocketEndFigures& figures);
std::string formatServedBy(const ShopSettings& settings, const DocketEndFigures& figures);
std::string formatDocketBottom(const ShopSettings& settings);
// The whole end: separator, totals, tenders (or refunds, or the cash paid
// out), served-by, the bottom lines and the push-out line ends.
std::string formatDocketEnd(const ShopSettings& settings, const DocketEndFigures& figures);

}  // namespace zemlo
