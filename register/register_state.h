// The register's program-wide state: the shop settings and what is derived
// from them, the values of the current transaction (SaleState), the day's
// accumulators (DayTakings), the transaction flags and the results of the
// entry fields. One RegisterState lives for the whole run of ZEMLO36 and is
// passed to every screen and pass; nothing of it is global. Outside it,
// price_list.cpp keeps the index of PRICELST.$$$ between lookups (one for
// the article lookup, one for petty cash) for the whole program: the
// start-up build fills it, findPriceListEntry keeps it in step with the
// file.
//
// Resets happen at fixed points of the sale loop: resetSaleState at the
// salesperson prompt of each transaction, and the takings back to a fresh
// DayTakings when the day starts (startDay in sale_loop.cpp). Flags are set
// and cleared where the loop and the screens say.
#pragma once

#include <cstdint>
#include <string>

#include "common/datafiles/amount.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/shop_settings.h"
#include "common/devices/platform.h"

namespace zemlo {

// Values computed once from the settings at start-up.
struct DerivedSettings {
  bool roundingOn = false;      // roundingCode is 'R' (upper case only)
  bool stockKeepingOn = false;  // lowStockFactor above 0
  bool taxOn = false;           // taxRate above 0
};

DerivedSettings deriveSettings(const ShopSettings& settings);

// The values of the current transaction.
struct SaleState {
  char salesperson = ' ';            // the accepted salesperson key
  std::string typedCode = "      ";  // the last entry of the code field, 6 characters

  // The article last found or entered: kind, code, description, wholesale
  // and sale price, min/max stock number and stock count.
  PriceListEntry article;

  Amount unitPrice;      // price per item after discount
  int16_t quantity = 0;  // items of the current line
  Amount lineAmount;     // unit price x quantity
  Amount subtotal;       // sum of the booked lines; after payment the amount due
  Amount saleTax;        // 0 when tax is off
  Amount totalWithTax;
  Amount saleRounding;   // 0 or negative
  Amount cash;           // net of change after payment
  Amount cheque;
  Amount credit;
  Amount cashReceived;   // cash tendered before change
  Amount received;       // sum tendered; for petty cash the sum of the expenses
  Amount change;
  bool cashUsed = false;
  bool chequeUsed = false;
  bool creditUsed = false;
  Amount salePettyCash;  // expenses of a petty-cash transaction, negative
  int16_t listRow = 1;   // last line used in the sale list
};

// Sets everything but the salesperson and the typed code to zero or false,
// and the list row to 1.
void resetSaleState(SaleState& sale);

// The day's accumulators, all 0 when the day starts.
struct DayTakings {
  Amount total;  // sum of the amounts due
  Amount tax;
  Amount rounding;
  Amount cash;
  Amount cheque;
  Amount credit;
  Amount pettyCash;
};

// Results of the entry fields, overwritten by each call.
struct EntryResults {
  bool entryCancelled = false;  // left with Escape or, for line fields, an empty line
  int16_t entryError = 0;       // 0, the position of the first bad character, 19 or 1
  char lastConfirmKey = ' ';
  Amount discountRate;          // percent; callers set it to 0 before the field
  bool discountChosen = false;
  std::string typedDescription = std::string(26, ' ');
  int16_t typedNumber = 0;
  Amount typedAmount;
};

struct RegisterState {
  explicit RegisterState(Platform& p) : platform(p) {}
  RegisterState(const RegisterState&) = delete;
  RegisterState& operator=(const RegisterState&) = delete;

  Console& console() { return platform.console; }

  Platform& platform;
  ShopSettings settings;
  DerivedSettings derived;
  SaleState sale;
  DayTakings takings;
  EntryResults entry;

  // Transaction flags.
  bool saleInProgress = false;  // an article line is shown: blocks PETTY, RETURN, DRAWER
  bool newArticleMode = false;  // the quantity entry belongs to a new article
  bool returnDone = false;      // the transaction is a completed return
  bool pettyDone = false;       // the transaction is a completed petty-cash payout
  Journal journal;              // RESULT.EVC, open between the code prompt and the transaction end

  // Devices, as last probed.
  bool printerIsReady = false;
  bool com1Drawer = false;
  bool com2Drawer = false;

  bool stockFilePresent = false;  // the start-up build found SOLD.EVC (for RECORD)
  int lastClockMinute = 0;        // the minute the header clock last showed
};

}  // namespace zemlo
