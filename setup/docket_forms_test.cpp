/*
 * Runs the docket forms on a scripted keyboard and a screen that can be read back, then checks the
 * settings, the characters and the colours. A complete dialogue ends with N for the do-it-again
 * question. Where a script holds too few keys, the form stops with ScriptExhausted at the next key
 * it wants, which leaves the screen as it stood in mid-form for the checks.
 */
#include "setup/docket_forms.h"

#include <gtest/gtest.h>

#include "setup/setup_screen.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

TEST(DocketHeaderSetup, StoresEscapeCodesAndKeepsOnEnterOrTilde) {
  SetupRig rig;
  rig.session.settings.docketLines[kShopNameRelease] = "\x1bw0";
  rig.session.settings.docketLines[kAddressLine] = "Main Street 1";
  rig.keys("\x1bw1My Shop\r");  // shop name line
  rig.keys("ab~\r");            // release: the tilde, then Enter keeps it
  // One Enter for each of the four fields after the release code.
  rig.keys("\r\r\r\r");
  rig.keys("N");
  docketHeaderSetup(rig.session);
  const auto& lines = rig.session.settings.docketLines;
  // The space typed between the two words is stored as the filler \xFF.
  EXPECT_EQ(lines[kShopNameLine], "\x1bw1My\xFFShop");
  EXPECT_EQ(lines[kShopNameRelease], "\x1bw0");
  EXPECT_EQ(lines[kAddressLine], "Main Street 1");
  // The escape character shows as its glyph, then w, 1 and the name.
  EXPECT_EQ(rig.text(36, 9, 11), "\x1bw1My\xFFShop ");
  EXPECT_EQ(rig.cell(36, 9).foreground(), kBlack);
  EXPECT_EQ(rig.cell(36, 9).background(), kLightGrey);
  EXPECT_EQ(rig.text(5, 13, 28), "Type p-code and the address.");
  EXPECT_EQ(rig.cell(5, 13).foreground(), kYellow);
  EXPECT_EQ(rig.text(22, 23, 31), "Do you want to do it again? Y/N");
  EXPECT_TRUE(rig.terminal.keys.empty());
}

TEST(DocketHeaderSetup, ShowsHelpTextsBeforeTheQuestion) {
  SetupRig rig;
  EXPECT_THROW(docketHeaderSetup(rig.session), ScriptExhausted);
  EXPECT_EQ(rig.text(28, 3, 23), "D O C K E T   S E T U P");
  EXPECT_EQ(rig.cell(28, 3).foreground(), kLightGreen);
  EXPECT_EQ(rig.text(27, 5, 25), "D o c k e t   h e a d e r");
  EXPECT_EQ(rig.text(12, 23, 54), "To type an escape character ' \x1b ' , press the ESC key.");
  EXPECT_EQ(rig.cell(12, 23).foreground(), kCyan);
}

TEST(ArticlesAndTotalsSetup1, BarsShowCodeLengthsAsDrawn) {
  SetupRig rig;
  auto& lines = rig.session.settings.docketLines;
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x
  // escape.
  lines[kArticleCode] = "\x1b" "E";
  lines[kServedByCode] = "\x0f\x12\x1b";
  const std::string bar4(4, '\xDF');
  // The new four-character code, Enter for the other five fields, then Y. The bars are drawn
  // before the editing, so the new length shows only on the second pass.
  rig.keys("\x1bx\x1b" "E\r" + enters(5) + "Y");
  rig.keys("\r");  // the second pass stops at its second line
  EXPECT_THROW(articlesAndTotalsSetup1(rig.session), ScriptExhausted);
  EXPECT_EQ(lines[kArticleCode], "\x1bx\x1b" "E");
  EXPECT_EQ(rig.text(37, 10, 5), bar4 + " ");
  EXPECT_EQ(rig.cell(37, 10).foreground(), kDarkGrey);
  EXPECT_EQ(rig.text(37, 14, 1), " ");  // the paid-with code is empty
  // Control characters count like others: three of them give a bar of three.
  EXPECT_EQ(rig.text(37, 18, 4), std::string(3, '\xDF') + " ");
}

TEST(ArticlesAndTotalsSetup1, LongCodeBarStopsInsideTheFrame) {
  SetupRig rig;
  rig.session.settings.docketLines[kArticleCode] = std::string(255, 'x');
  EXPECT_THROW(articlesAndTotalsSetup1(rig.session), ScriptExhausted);
  // 255 characters are cut to the 42 columns from 37 to 78, so the frame at column 79 stays whole.
  EXPECT_EQ(rig.text(37, 10, 42), std::string(42, '\xDF'));
  EXPECT_EQ(rig.text(79, 10, 1), "\xBA");  // the frame's right side
  EXPECT_EQ(rig.text(5, 11, 28), "Type release code for above.");
}

TEST(DocketBottomSetup, EditsTheBottomLines) {
  SetupRig rig;
  // Six fields in table order: the third and the fifth get text, the others a plain Enter.
  rig.keys("\r\rBest Shop\r\rCall again\r\rN");
  docketBottomSetup(rig.session);
  const auto& lines = rig.session.settings.docketLines;
  EXPECT_EQ(lines[kBottomNameLine], "Best\xFFShop");
  EXPECT_EQ(lines[kCallAgainLine], "Call\xFF" "again");
  EXPECT_EQ(rig.text(27, 3, 25), "D O C K E T   B O T T O M");
  EXPECT_EQ(rig.cell(6, 22).foreground(), kLightRed);
}

TEST(ArticlesAndTotalsSetup2, WordsEndAtTheirWidthAndReplaceTheOld) {
  SetupRig rig;
  auto& words = rig.session.settings.words;
  words[kWordTotal] = "TOTAL\xFF\xFF\xFF";
  rig.keys("SUM\r");     // shorter than the old word
  rig.keys("\r");        // subtotal kept
  rig.keys("ABCDEFG\r");  // tax takes six; G goes to rounding
  rig.keys("\r\rN");
  articlesAndTotalsSetup2(rig.session);
  EXPECT_EQ(words[kWordTotal], "SUM");
  EXPECT_EQ(words[kWordTax], "ABCDEF");
  EXPECT_EQ(words[kWordRounding], "G");
  // The old word filled eight columns; the blanks show that its tail is gone from the screen as
  // well.
  EXPECT_EQ(rig.text(47, 9, 9), "SUM      ");
  EXPECT_EQ(rig.text(15, 13, 22), "Type the word for TAX.");
  EXPECT_TRUE(rig.terminal.keys.empty());
}

TEST(ArticlesAndTotalsSetup3, LeadingSpacesAreFillers) {
  SetupRig rig;
  // Six Enters pass the fields ahead of the served-by word.
  rig.keys(enters(6) + "  Served\r" + "N");
  articlesAndTotalsSetup3(rig.session);
  EXPECT_EQ(rig.session.settings.words[kWordServedBy], "\xFF\xFFServed");
  EXPECT_EQ(rig.text(19, 5, 43), "A r t i c l e s   a n d   t o t a l s   III");
  EXPECT_TRUE(rig.terminal.keys.empty());
}

TEST(DocketHelpPages, EachEndsWithAKey) {
  SetupRig rig;
  rig.keys("  ");
  showDocketHelpPage(rig.session);
  showControlCodeHelpPage(rig.session);
  EXPECT_TRUE(rig.terminal.keys.empty());

  // A second screen without keys stops at the page's closing wait, with the texts still in place.
  SetupRig page;
  EXPECT_THROW(showControlCodeHelpPage(page.session), ScriptExhausted);
  EXPECT_EQ(page.text(68, 20, 3), "\x1bw0");
  EXPECT_EQ(page.cell(68, 20).foreground(), kLightMagenta);
  EXPECT_EQ(page.text(29, 8, 44), "The ESC character is a left arrow \" \x1b \" then");
}

}  // namespace
}  // namespace zemlo
