/*
 * Drives the settings forms with scripted keys and checks the settings they leave in the session
 * and the text and colours on the screen. A form test builds a rig, fills its settings, queues
 * keys, runs one form and reads back the result. When a form wants a key after the script has run
 * out, ScriptExhausted is thrown; tests use this to stop a form midway and look at the screen as
 * it stands. Where a form returns, an empty key queue shows that it took just the scripted keys,
 * so a field added to a form puts these scripts out of step.
 */
#include "setup/settings_forms.h"

#include <gtest/gtest.h>

#include "setup/setup_screen.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

// Every value here is within the range its form accepts, so passing a field with Enter leaves it
// unchanged. The four rates differ from one another, so a value stored in the wrong field shows
// up.
ShopSettings shopWithStaff() {
  ShopSettings s;
  s.salespersonCode = {'A', 'B', 'C', 'D', 'E'};
  s.salespersonName = {"ANNE", "BEN", "CARL", "DORA", "EMIL"};
  s.currencySign = "$ ";
  s.roundingCode = 'N';
  s.docketWidth = 40;
  s.pushOutLines = 2;
  s.lowStockFactor = 10;
  s.taxRate = Amount::fromInteger(15);
  s.lowDiscount = Amount::fromInteger(5);
  s.mediumDiscount = Amount::fromInteger(10);
  s.highDiscount = Amount::fromInteger(20);
  return s;
}

// Only a letter becomes a code: finalize counts sale records by their
// letter, so a salesperson coded "7" had no sales in SPERSON.EVC, and "$",
// "@" or "#" would make the sales read as expenses, returns or totals.
TEST(SalespersonSetup, StoresCodesUpperCaseAndKeepsOnEnterSpaceEscapeOrNoLetter) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // The code field takes one key without Enter, so "x" is the whole code and "JO E" up to the
  // Enter is the name.
  rig.keys("xJO E\r");  // 1: lower-case code, a name with a space
  rig.keys("\r\r");     // 2: keep both
  rig.keys(" \r");      // 3: the space bar keeps the code
  rig.keys("\x1b\r");   // 4: Escape keeps the code
  rig.keys("7EVA\r");   // 5: a digit keeps the code
  rig.keys("N");
  salespersonSetup(rig.session);
  const ShopSettings& s = rig.session.settings;
  EXPECT_EQ(s.salespersonCode, (std::array<char, 5>{'X', 'B', 'C', 'D', 'E'}));
  // A space typed in a name is stored as character 255. The literal is split before "E" because E
  // is a hex digit and would otherwise be read as part of the escape.
  EXPECT_EQ(s.salespersonName,
            (std::array<std::string, 5>{"JO\xFF" "E", "BEN", "CARL", "DORA", "EVA"}));
  EXPECT_EQ(rig.text(53, 9, 1), "X");
  EXPECT_EQ(rig.cell(53, 9).foreground(), kBlue);
  EXPECT_EQ(rig.text(56, 9, 5), "JO\xFF" "E ");
  EXPECT_EQ(rig.text(12, 22, 32), "Do you want to do it again?  Y/N");
  EXPECT_EQ(rig.text(53, 17, 1), "E");
  EXPECT_TRUE(rig.terminal.keys.empty());
  // The refused key still uses up the code field. One Enter then passes the name, and eight more
  // pass the two fields of the other four salespeople.
  for (const char* key : {"$", "@", "#", "*", "1"}) {
    SetupRig other;
    other.session.settings = shopWithStaff();
    other.keys(std::string(key) + "\r" + enters(8) + "N");
    salespersonSetup(other.session);
    EXPECT_EQ(other.session.settings.salespersonCode[0], 'A') << key;
  }
}

TEST(SalespersonSetup, AnyAnswerButNRepeatsTheForm) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // Ten Enters pass five codes and five names. "y" and a bare Enter both start another round, so
  // the form runs three times before the lower-case "n" ends it.
  rig.keys(enters(10) + "y" + enters(10) + "\r" + enters(10) + "n");
  salespersonSetup(rig.session);
  EXPECT_TRUE(rig.terminal.keys.empty());
  EXPECT_EQ(rig.session.settings.salespersonName[0], "ANNE");
}

TEST(CashDrawerSetup, WaitsForADigitFromZeroToTwo) {
  SetupRig rig;
  rig.session.settings.drawerPort = "SERIAL0";
  // Enter, "9" and "x" are passed over and the wait goes on; "2" ends it without Enter. The port
  // is already stored when the form asks for its closing key, where the script runs out.
  rig.keys("\r9x2");
  EXPECT_THROW(cashDrawerSetup(rig.session), ScriptExhausted);  // at "press any key"
  EXPECT_EQ(rig.session.settings.drawerPort, "SERIAL2");
  EXPECT_EQ(rig.text(40, 21, 1), "2");
  EXPECT_EQ(rig.text(23, 5, 33), "C A S H - D R A W E R   S E T U P");
}

// One run of the denomination form: the keys for the width and push-out fields, including those
// for a second try after a wrong entry, and the two numbers that must be stored.
struct NumberCase {
  const char* name;
  std::string widthKeys;
  std::string pushKeys;
  int width;
  int pushOut;
};

class DenominationSetupTest : public testing::TestWithParam<NumberCase> {};

TEST_P(DenominationSetupTest, BringsNumbersIntoRange) {
  const NumberCase& c = GetParam();
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // The two leading Enters pass the currency sign and the rounding code, and "N" declines another
  // round.
  rig.keys("\r\r" + c.widthKeys + c.pushKeys + "N");
  denominationSetup(rig.session);
  EXPECT_EQ(rig.session.settings.docketWidth, c.width);
  EXPECT_EQ(rig.session.settings.pushOutLines, c.pushOut);
  // The field is three columns wide and the width has two digits, so 34 must read "34 ".
  EXPECT_EQ(rig.text(55, 16, 3), std::to_string(c.width) + " ");
  EXPECT_EQ(rig.text(61, 16, 12), "            ");  // error area cleared
  EXPECT_TRUE(rig.terminal.keys.empty());
}

// Widths are held to 34 through 40, and a negative push-out becomes 0. Both fields end by
// themselves after two characters, so "45" and "-5" carry no Enter while "5" and "7" need one. A
// wrong width is stored as 0 and asked for again; Enter then keeps that 0, which is raised to 34,
// not the earlier 40.
INSTANTIATE_TEST_SUITE_P(
    Entries, DenominationSetupTest,
    testing::Values(NumberCase{"WidthFiveBecomes34", "5\r", "\r", 34, 2},
                    NumberCase{"Width45Becomes40", "45", "\r", 40, 2},
                    NumberCase{"Width36Stays", "36", "\r", 36, 2},
                    NumberCase{"EnterKeeps40", "\r", "\r", 40, 2},
                    NumberCase{"WrongWidthThenEnterGives34", "x\r\r", "\r", 34, 2},
                    NumberCase{"SpaceInWidthIsWrong", "4 \r", "\r", 34, 2},
                    NumberCase{"NegativePushOutBecomesZero", "\r", "-5", 40, 0},
                    NumberCase{"PushOutTyped", "\r", "7\r", 40, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DenominationSetup, WrongWidthShowsErrorText) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // "4," fills the two columns and is read at once. The comma makes it no number, so the width is
  // set to 0 and the error shown before the second try, for which there is no key.
  rig.keys("\r\r4,");
  EXPECT_THROW(denominationSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.session.settings.docketWidth, 0);
  EXPECT_EQ(rig.text(61, 16, 12), "Wrong entry.");
  EXPECT_EQ(rig.cell(61, 16).foreground(), kRed);
  EXPECT_EQ(rig.cell(61, 16).background(), kBlack);
}

TEST(DenominationSetup, RoundingCodeMustBeROrN) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  rig.session.settings.roundingCode = 'Q';  // as from a damaged file
  // The second Enter would keep the rounding code as it is, but "Q" is not accepted even when it
  // was there before, so the form reports it and asks again.
  rig.keys("\r\r");
  EXPECT_THROW(denominationSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(61, 14, 12), "Wrong entry.");

  SetupRig again;
  again.session.settings = shopWithStaff();
  again.session.settings.roundingCode = 'Q';
  // After the sign, Enter on "Q" and then "x" are both refused; "r" is accepted and stored in
  // upper case. The last two Enters pass the width and the push-out lines.
  again.keys("\r\rxr\r\rN");
  denominationSetup(again.session);
  EXPECT_EQ(again.session.settings.roundingCode, 'R');
  // The error text must be gone once a valid code has been given.
  EXPECT_EQ(again.text(61, 14, 12), "            ");
  EXPECT_TRUE(again.terminal.keys.empty());
}

TEST(DenominationSetup, EmptyCurrencySignIsShownAsDollar) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  rig.session.settings.currencySign = "";
  // With no keys scripted the form stops at its first field, so the sign checked below was stored
  // before any key was read.
  EXPECT_THROW(denominationSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(55, 12, 3), "$  ");
  EXPECT_EQ(rig.session.settings.currencySign, "$ ");
}

TEST(DenominationSetup, TypedSignReplacesTheOld) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // "Fr" fills the two-character sign field and needs no Enter. The three Enters pass the rounding
  // code, the width and the push-out lines.
  rig.keys("Fr\r\r\rN");
  denominationSetup(rig.session);
  EXPECT_EQ(rig.session.settings.currencySign, "Fr");
  EXPECT_EQ(rig.text(22, 12, 31), "denomination of your country   ");
}

// One run of the stock form: keys for the low-stock number, the tax and the low discount, followed
// by the values that must be stored.
struct RateCase {
  const char* name;
  std::string stockKeys;
  std::string taxKeys;
  std::string lowKeys;
  int stock;
  Amount tax;
  Amount low;
};

class StockTaxDiscountTest : public testing::TestWithParam<RateCase> {};

TEST_P(StockTaxDiscountTest, BringsValuesIntoRange) {
  const RateCase& c = GetParam();
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // The two Enters pass the medium and high discounts, which no case changes.
  rig.keys(c.stockKeys + c.taxKeys + c.lowKeys + "\r\rN");
  stockTaxDiscountSetup(rig.session);
  const ShopSettings& s = rig.session.settings;
  EXPECT_EQ(s.lowStockFactor, c.stock);
  EXPECT_EQ(s.taxRate, c.tax);
  EXPECT_EQ(s.lowDiscount, c.low);
  EXPECT_EQ(s.mediumDiscount, Amount::fromInteger(10));
  // The tax is shown with two decimals, padded to the six columns of its field: 7.5 reads "7.50"
  // and two spaces.
  EXPECT_EQ(rig.text(55, 12, 6), c.tax.toFixed(2) + std::string(6 - c.tax.toFixed(2).size(), ' '));
  EXPECT_TRUE(rig.terminal.keys.empty());
}

// The starting tax and low discount of shopWithStaff, expected wherever a case leaves them alone.
const Amount k15 = Amount::fromInteger(15), k5 = Amount::fromInteger(5);

// Stock is held to 0 through 100 and ends by itself after three characters, so "150" has no Enter.
// Tax stops at 99. A discount above 99 becomes 100, so 99.5 turns into 100 while 99 stays. Text
// that is no number stores 0 and asks again, which is why those cases have a second Enter that
// keeps the 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, StockTaxDiscountTest,
    testing::Values(
        RateCase{"EnterKeepsAll", "\r", "\r", "\r", 10, k15, k5},
        RateCase{"Stock150Becomes100", "150", "\r", "\r", 100, k15, k5},
        RateCase{"NegativeStockBecomesZero", "-5\r", "\r", "\r", 0, k15, k5},
        RateCase{"StockNotANumberAsksAgainFromZero", "1.\r\r", "\r", "\r", 0, k15, k5},
        RateCase{"Tax120Becomes99", "\r", "120\r", "\r", 10, Amount::fromInteger(99), k5},
        RateCase{"TaxFraction", "\r", "7.5\r", "\r", 10, Amount::fromCents(750), k5},
        RateCase{"DecimalCommaIsWrongAndZero", "\r", "7,5\r\r", "\r", 10, Amount(), k5},
        RateCase{"NegativeTaxBecomesZero", "\r", "-3\r", "\r", 10, Amount(), k5},
        RateCase{"Discount120Becomes100", "\r", "\r", "120\r", 10, k15, Amount::fromInteger(100)},
        RateCase{"Discount99Point5Becomes100", "\r", "\r", "99.5\r", 10, k15,
                 Amount::fromInteger(100)},
        RateCase{"Discount99Stays", "\r", "\r", "99\r", 10, k15, Amount::fromInteger(99)},
        RateCase{"ExponentIsANumber", "\r", "1E1\r", "\r", 10, Amount::fromInteger(10), k5},
        RateCase{"HugeNumbersAreBroughtIntoRange", "\r", "9E99\r", "9E99\r", 10,
                 Amount::fromInteger(99), Amount::fromInteger(100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StockTaxDiscountSetup, DecimalCommaShowsWrongEntry) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // The first Enter passes the stock field. The tax is already 0 when the form waits for the
  // second try.
  rig.keys("\r7,5\r");
  EXPECT_THROW(stockTaxDiscountSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(61, 12, 12), "Wrong entry.");
  EXPECT_EQ(rig.session.settings.taxRate, Amount());
}

TEST(StockTaxDiscountSetup, ShowsRatesWithTwoDecimals) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // No key is scripted, so the values and the prompt checked below were all drawn before the first
  // key was read.
  EXPECT_THROW(stockTaxDiscountSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(55, 10, 3), "10 ");
  EXPECT_EQ(rig.text(55, 12, 6), "15.00 ");
  EXPECT_EQ(rig.text(55, 18, 6), "20.00 ");
  EXPECT_EQ(rig.text(7, 21, 20), "Type the % No., when");
}

// The sign, rounding code and docket width are typed in blue; the push-out,
// low-stock and rate fields in black. Each case stops inside the field.
TEST(SettingsForms, FieldsAreTypedInTheirColours) {
  // The keys lead to one field and type a single character there; column and line give the place
  // where that character must appear.
  struct Case {
    void (*form)(SetupSession&);
    std::string keys;
    int column, line;
    Colour colour;
  };
  const Case cases[] = {
      {denominationSetup, "F", 55, 12, kBlue},                 // currency sign
      {denominationSetup, "\r\r3", 55, 16, kBlue},             // docket width
      {denominationSetup, "\r\r\r7", 55, 18, kBlack},          // push-out lines
      {stockTaxDiscountSetup, "5", 55, 10, kBlack},            // low stock
      {stockTaxDiscountSetup, "\r1", 55, 12, kBlack},          // tax rate
      {stockTaxDiscountSetup, "\r\r\r\r1", 55, 18, kBlack},    // high discount
  };
  for (const Case& c : cases) {
    SetupRig rig;
    rig.session.settings = shopWithStaff();
    rig.keys(c.keys);
    EXPECT_THROW(c.form(rig.session), ScriptExhausted);
    // The last scripted key is the only one that leaves a character in the field; the Enters
    // before it just pass earlier fields.
    EXPECT_EQ(rig.text(c.column, c.line, 1), c.keys.substr(c.keys.size() - 1)) << c.keys;
    EXPECT_EQ(rig.cell(c.column, c.line).foreground(), c.colour) << c.keys;
    EXPECT_EQ(rig.cell(c.column, c.line).background(), kLightGrey) << c.keys;
  }
}

// A value as wide as its field (a low-stock number of 100 in columns
// 55-57, a discount of 100.00 in 55-60) must not scroll the one-line field
// blank when it is shown.
TEST(StockTaxDiscountSetup, ValuesAsWideAsTheFieldStayVisible) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  rig.session.settings.highDiscount = Amount::fromInteger(100);
  rig.keys("150");
  EXPECT_THROW(stockTaxDiscountSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(55, 18, 6), "100.00");
  EXPECT_EQ(rig.text(55, 10, 3), "100");
  // This field is typed in black, so blue shows that the corrected 100 was drawn again after the
  // entry.
  EXPECT_EQ(rig.cell(57, 10).foreground(), kBlue);
  EXPECT_EQ(rig.text(61, 18, 1), " ");  // nothing beyond the field
}

TEST(DenominationSetup, PushOutAsWideAsTheFieldStaysVisible) {
  SetupRig rig;
  rig.session.settings = shopWithStaff();
  // The push-out field ends after two typed characters, so three digits have to come from loaded
  // settings. They fill columns 55 to 57 exactly.
  rig.session.settings.pushOutLines = 120;  // as from a file
  EXPECT_THROW(denominationSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(55, 18, 3), "120");
}

TEST(NumberEntry, ParsesWholeNumbersAndRates) {
  EXPECT_EQ(parseWholeNumber("  42"), 42);
  EXPECT_EQ(parseWholeNumber("+7"), 7);
  EXPECT_EQ(parseWholeNumber("-12"), -12);
  // One above 32767, the largest signed 16-bit number.
  EXPECT_EQ(parseWholeNumber("32768"), std::nullopt);
  EXPECT_EQ(parseWholeNumber("4\xFF"), std::nullopt);
  EXPECT_EQ(parseWholeNumber("-"), std::nullopt);
  EXPECT_EQ(parseWholeNumber(""), std::nullopt);
  EXPECT_EQ(parseRate(" 12.5"), Amount::fromCents(1250));
  EXPECT_EQ(parseRate("7,5"), std::nullopt);
  // Only ordinary leading spaces are skipped; character 255 is refused at the start as well. The
  // literal is split because 5 is a hex digit.
  EXPECT_EQ(parseRate("\xFF" "5"), std::nullopt);
  // Numbers beyond an Amount's range still count as numbers.
  EXPECT_GT(parseRate("9E99"), Amount::fromInteger(100));
  EXPECT_LT(parseRate("-9E99"), Amount());
  EXPECT_EQ(parseRate("1E-99"), Amount());
  // Zero stays zero whatever its exponent, so a large exponent alone must not make the number
  // count as huge.
  EXPECT_EQ(parseRate("0E99"), Amount());
  // An exponent needs digits on both sides of the E, nothing may follow it, and only one sign is
  // allowed.
  for (const char* wrong : {"E5", "5E", ".E5", "1E+", "1E5x", "--1"})
    EXPECT_EQ(parseRate(wrong), std::nullopt) << wrong;
}

}  // namespace
}  // namespace zemlo
