/*
 * Checks the tender rules on a sale held in memory, with amounts in cents. Each payment test
 * starts from 2310 due, feeds takeTender one or more amounts and reads back the sums left in the
 * sale, calling closePayment first where the cash kept matters.
 */
#include "tender_rules.h"

#include <gtest/gtest.h>

namespace zemlo {
namespace {

Amount cents(int64_t c) { return Amount::fromCents(c); }

SaleState saleDue(int64_t dueCents) {
  SaleState sale;
  sale.subtotal = cents(dueCents);
  return sale;
}

TEST(TenderRules, KeysChooseTenders) {
  EXPECT_EQ(tenderForKey('C'), Tender::kCash);
  EXPECT_EQ(tenderForKey('Q'), Tender::kCheque);
  EXPECT_EQ(tenderForKey('T'), Tender::kCredit);
  // A lower-case c chooses nothing, because tenderForKey compares the key as it comes.
  for (int key : {int{'c'}, int{'X'}, 0, 13, 27}) EXPECT_FALSE(tenderForKey(key)) << key;
  SaleState sale;
  markTenderUsed(sale, Tender::kCredit);
  EXPECT_TRUE(sale.creditUsed);
  EXPECT_FALSE(sale.cashUsed || sale.chequeUsed);
}

TEST(TenderRules, ChequeThenCreditRefusedThenCashGivesChange) {
  SaleState sale = saleDue(2310);
  EXPECT_EQ(takeTender(sale, Tender::kCheque, cents(2000)).result, TenderResult::kShort);
  // 2000 + 500 would pass 2310, so the credit is refused and received stays at 2000. The same 500
  // is then accepted as cash.
  EXPECT_EQ(takeTender(sale, Tender::kCredit, cents(500)).result, TenderResult::kExceedsTotal);
  EXPECT_EQ(sale.credit, Amount());
  EXPECT_EQ(sale.received, cents(2000));
  EXPECT_EQ(takeTender(sale, Tender::kCash, cents(500)).result, TenderResult::kPaid);
  closePayment(sale);
  EXPECT_EQ(sale.change, cents(190));
  EXPECT_EQ(sale.cashReceived, cents(500));
  // 500 tendered less 190 change. With the cheque of 2000 this makes up the 2310 due, while
  // received keeps the full 2500.
  EXPECT_EQ(sale.cash, cents(310));
  EXPECT_EQ(sale.cheque, cents(2000));
  EXPECT_EQ(sale.received, cents(2500));
}

TEST(TenderRules, ShortfallThenExactCheque) {
  SaleState sale = saleDue(2310);
  const TenderOutcome first = takeTender(sale, Tender::kCash, cents(2000));
  EXPECT_EQ(first.result, TenderResult::kShort);
  EXPECT_EQ(first.shortfall, cents(-310));
  EXPECT_EQ(takeTender(sale, Tender::kCheque, cents(310)).result, TenderResult::kPaid);
  closePayment(sale);
  EXPECT_EQ(sale.change, Amount());
  EXPECT_EQ(sale.cash, cents(2000));
}

TEST(TenderRules, ChequeMayReachButNotPassTheTotal) {
  SaleState sale = saleDue(2310);
  EXPECT_EQ(takeTender(sale, Tender::kCheque, cents(3000)).result, TenderResult::kExceedsTotal);
  // One cent too much is enough to be refused. Both refusals must leave received at zero, or the
  // exact 2310 below would not fit.
  EXPECT_EQ(takeTender(sale, Tender::kCredit, cents(2311)).result, TenderResult::kExceedsTotal);
  EXPECT_EQ(sale.received, Amount());
  EXPECT_EQ(takeTender(sale, Tender::kCredit, cents(2310)).result, TenderResult::kPaid);
  EXPECT_EQ(sale.change, Amount());
}

TEST(TenderRules, CashOverTheTotalIsChange) {
  SaleState sale = saleDue(2310);
  EXPECT_EQ(takeTender(sale, Tender::kCash, cents(3000)).result, TenderResult::kPaid);
  closePayment(sale);
  EXPECT_EQ(sale.change, cents(690));
  EXPECT_EQ(sale.cash, cents(2310));
  EXPECT_EQ(sale.cashReceived, cents(3000));
}

}  // namespace
}  // namespace zemlo
