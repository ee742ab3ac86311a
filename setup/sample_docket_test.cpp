/*
 * Compares the sample docket byte for byte with rows written out by hand, for both layouts with
 * and without tax. The settings carry visible markers in place of printer codes, so a code that is
 * missing, doubled or on the wrong row breaks the comparison. The remaining tests cover the width
 * limits, push-out lines, a name that fills its column, and the notes on the screen.
 */
#include "setup/sample_docket.h"

#include <gtest/gtest.h>

#include <vector>

#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

// Settings whose docket lines are visible markers, so every row shows
// which codes went where.
ShopSettings markedSettings(int width, int taxPercent) {
  ShopSettings s;
  // The order must follow the docket line indexes, each code before its release. The array has the
  // size of the line count, so a new line without a marker here would leave a null pointer, which
  // a std::string cannot be assigned from.
  const char* markers[kDocketLineCount] = {"<SN>", "</SN>", "<AD>", "</AD>", "<PH>", "</PH>",
                                           "<AC>", "</AC>", "<PW>", "</PW>", "<SB>", "</SB>",
                                           "<TY>", "</TY>", "<BN>", "</BN>", "<CA>", "</CA>"};
  for (int i = 0; i < kDocketLineCount; ++i) s.docketLines[i] = markers[i];
  s.words[kWordCashTender] = "CASH";
  s.words[kWordChequeTender] = "CHEQUE";
  s.words[kWordCreditTender] = "CREDIT";
  s.words[kWordChange] = "CHANGE";
  s.words[kWordServedBy] = "Served by:";
  // The sample prints a fixed "Total", so this word would show up in the text and fail the
  // comparison if the setting were ever used.
  s.words[kWordTotal] = "NOTUSED";
  s.salespersonName[0] = "ANN";
  s.docketWidth = width;
  // The sample only asks whether the rate is above zero: 15 selects the rows with tax, 0 those
  // without.
  s.taxRate = Amount::fromInteger(taxPercent);
  return s;
}

std::string rows(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

const std::vector<std::string> kHeader = {"<SN></SN>", "<AD></AD>", "<PH></PH>"};
const std::vector<std::string> kBottom = {"<TY></TY>", "<BN></BN>", "<CA></CA>"};

// Adds the shared first and last rows, so a test lists just the middle. It expects no push-out
// lines; a test that sets them has to check the end of the text itself.
std::string docket(std::vector<std::string> middle) {
  return rows(kHeader) + rows(middle) + rows(kBottom);
}

// Width 36 gives a pad of two. It shows as five spaces after CodeNo (two and the fixed three), a
// rule of 36 dashes and nine spaces before each tender amount.
TEST(SampleDocket, SmallWithTax) {
  EXPECT_EQ(sampleDocketText(markedSettings(36, 15)),
            docket({"",
                    "<AC>CodeNo     0 x       0.00       0.00",
                    std::string(36, '-'),
                    "+\xFF" "Tax\xFF" "  $  0.00   Total\xFF" "      $  0.00",
                    "<PW>          CASH         $ 0.00",
                    "<PW>        CHEQUE         $ 0.00",
                    "<PW>        CREDIT         $ 0.00",
                    "<PW>        CHANGE         $ 0.00</PW>",
                    "<SB>Served by: ANN       Time  +  DATE</SB>"}));
}

// Width 34 is the point where the pad reaches zero, so these rows show the small layout's fixed
// spacing alone.
TEST(SampleDocket, SmallWithoutTax) {
  EXPECT_EQ(sampleDocketText(markedSettings(34, 0)),
            docket({"",
                    "<AC>CodeNo   0 x       0.00       0.00",
                    std::string(34, '-'),
                    "                Total\xFF" "      $  0.00",
                    "<PW>          CASH       $ 0.00",
                    "<PW>        CHEQUE       $ 0.00",
                    "<PW>        CREDIT       $ 0.00",
                    "<PW>        CHANGE       $ 0.00</PW>",
                    "<SB>Served by: ANN       Time  +  DATE</SB>"}));
}

// Width 40 is the narrowest wide docket. ANN is filled to nine characters and the placeholder
// starts with a space, hence seven spaces before "at".
TEST(SampleDocket, WideWithTax) {
  EXPECT_EQ(sampleDocketText(markedSettings(40, 15)),
            docket({"<AC>",
                    "<AC>Article description             0 x      0.00       0.00",
                    "<AC>" + std::string(56, '-'),
                    "<AC>Subtotal\xFF\xFF\xFF      $   0.00      +\xFF" "Tax\xFF" "            $  0.00",
                    "-Rounding\xFF\xFF       $  0.00      Total\xFF\xFF\xFF         $   0.00",
                    "<PW>          CASH        $ 0.00",
                    "<PW>        CHEQUE        $ 0.00",
                    "<PW>        CREDIT        $ 0.00",
                    "<PW>        CHANGE        $ 0.00</PW>",
                    "<SB>Served by: ANN       at Time Datetoday</SB>"}));
}

// Without tax the subtotal row drops out and its article code moves to the start of the rounding
// row; the other rows stay as they are.
TEST(SampleDocket, WideWithoutTax) {
  EXPECT_EQ(sampleDocketText(markedSettings(40, 0)),
            docket({"<AC>",
                    "<AC>Article description             0 x      0.00       0.00",
                    "<AC>" + std::string(56, '-'),
                    "<AC>-Rounding\xFF\xFF       $  0.00      Total\xFF\xFF\xFF         $   0.00",
                    "<PW>          CASH        $ 0.00",
                    "<PW>        CHEQUE        $ 0.00",
                    "<PW>        CREDIT        $ 0.00",
                    "<PW>        CHANGE        $ 0.00</PW>",
                    "<SB>Served by: ANN       at Time Datetoday</SB>"}));
}

// Width 39 is the widest small docket. The nine letters of the name fill its column, so only the
// placeholder's own space separates it from Time.
TEST(SampleDocket, WidthPushOutAndNameEdges) {
  ShopSettings s = markedSettings(39, 0);
  s.pushOutLines = 3;
  s.salespersonName[0] = "MAGDALENA";
  const std::string text = sampleDocketText(s);
  EXPECT_NE(text.find("\r\n" + std::string(39, '-') + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("<AC>CodeNo        0 x"), std::string::npos);  // five spaces of pad
  EXPECT_NE(text.find("Served by: MAGDALENA Time"), std::string::npos);
  // One line end belongs to the last row and the other three are the push-out lines.
  EXPECT_TRUE(text.ends_with("<CA></CA>\r\n\r\n\r\n\r\n"));
}

TEST(SampleDocket, WidthBelow34GivesNoPadding) {
  // An empty settings file reads as width 0: the sample must not break.
  ShopSettings s = markedSettings(0, 0);
  EXPECT_EQ(sampleDocketText(s), sampleDocketText(markedSettings(34, 0)));
}

TEST(SampleDocket, WritesNotesAndPrintsEvenWhenNotReady) {
  SetupRig rig;
  // The status byte is set before printing to show that the whole sample goes out regardless of
  // it.
  rig.printer.statusByte = 0x18;
  printSampleDocket(rig.console, rig.printer, markedSettings(36, 0));
  EXPECT_EQ(rig.printer.output, sampleDocketText(markedSettings(36, 0)));
  EXPECT_EQ(rig.text(28, 21, 24), "Printing a small docket.");
  EXPECT_EQ(rig.text(20, 23, 39), "The sample docket will show in general,");
  EXPECT_EQ(rig.cell(20, 23).foreground(), kCyan);

  // A new rig gives a screen without the small docket's note, so the text read back comes from
  // this call alone.
  SetupRig wide;
  printSampleDocket(wide.console, wide.printer, markedSettings(40, 0));
  EXPECT_EQ(wide.text(20, 23, 39), "The sampPrinting a wide docket.general,");
  EXPECT_EQ(wide.text(25, 24, 30), "how the real docket will look.");
}

}  // namespace
}  // namespace zemlo
