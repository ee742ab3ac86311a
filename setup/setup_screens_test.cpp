// Every setup screen, stopped at its first key: the fixed texts stand where
// they belong and none of them runs over the double frame.
#include <gtest/gtest.h>

#include <functional>

#include "setup/docket_forms.h"
#include "setup/settings_forms.h"
#include "setup/setup_flow.h"
#include "setup/setup_screen.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

// One setup screen to test. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct ScreenCase {
  const char* name;
  std::function<void(SetupSession&)> show;
  ScreenText sample;  // one text of the screen
};

// Keeps no state: the test body builds a new SetupRig for each case, so no case sees another's
// screen or settings.
class SetupScreenTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(SetupScreenTest, TextsInPlaceAndFrameWhole) {
  const ScreenCase& c = GetParam();
  SetupRig rig;
  // Gives the forms that show settings known values to draw.
  rig.session.settings = defaultShopSettings();
  // No keys are pushed, so the first read throws; a screen that returned without reading would
  // fail here. The rig outlives the throw, so what was drawn can still be read.
  EXPECT_THROW(c.show(rig.session), ScriptExhausted);
  const ScreenText& t = c.sample;
  // The length comes from the sample, so its trailing blanks are compared too.
  EXPECT_EQ(rig.text(t.column, t.line, static_cast<int>(t.text.size())), t.text);
  EXPECT_EQ(rig.cell(t.column, t.line).foreground(), t.colour);
  EXPECT_EQ(rig.text(2, 1, 1), "\xC9");
  EXPECT_EQ(rig.text(79, 25, 1), "\xBC");
  for (int line = 2; line <= 24; ++line) {
    EXPECT_EQ(rig.text(2, line, 1), "\xBA") << "line " << line;
    EXPECT_EQ(rig.text(79, line, 1), "\xBA") << "line " << line;
  }
  // Columns 3 to 78, the 76 between the two top corners.
  EXPECT_EQ(rig.text(3, 1, 76), std::string(76, '\xCD'));
  EXPECT_EQ(rig.cell(2, 1).foreground(), kLightRed);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SetupScreenTest,
    testing::Values(
        ScreenCase{"Salespeople", salespersonSetup,
                   {12, 17, kYellow, "Code and name for Sales-person 5"}},
        ScreenCase{"CashDrawer", cashDrawerSetup, {30, 9, kGreen, "or a docket printer."}},
        ScreenCase{"Denomination", denominationSetup,
                   {19, 8, kGreen, "lines of docket push out and rounding future."}},
        ScreenCase{"StockTaxDiscount", stockTaxDiscountSetup,
                   {22, 18, kYellow, "number of high discount        "}},
        ScreenCase{"DocketHelp", showDocketHelpPage,
                   {19, 21, kYellow, "TION, DOUBLE WIDE PRINTING and LINE SPACING."}},
        ScreenCase{"ControlCodeHelp", showControlCodeHelpPage,
                   {12, 18, kYellow, "17CPI = COMPRESSED,   does print 132 characters per line."}},
        ScreenCase{"DocketHeader", docketHeaderSetup,
                   {5, 17, kYellow, "Type p-code and Tel./ Fax No."}},
        ScreenCase{"ArticlesI", articlesAndTotalsSetup1,
                   {9, 22, kCyan, "To push printout to the right, press the space bar as required."}},
        ScreenCase{"ArticlesII", articlesAndTotalsSetup2,
                   {15, 19, kYellow, "Type the word for CHANGE."}},
        ScreenCase{"ArticlesIII", articlesAndTotalsSetup3,
                   {15, 11, kYellow, "Type the word for CASH   TENDER."}},
        ScreenCase{"DocketBottom", docketBottomSetup,
                   {6, 22, kLightRed,
                    "If the cash drawer is opened by the printer,  then put the \"open drawer\""}},
        ScreenCase{"ClosingQuestions",
                   [](SetupSession& session) { askClosingQuestions(session); },
                   {18, 15, kLightGreen, "and do the whole setup again?        Y / N"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
