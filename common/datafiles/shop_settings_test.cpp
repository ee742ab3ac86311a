#include "shop_settings.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

// The filler as a string rather than a char, so that it joins with literals and other strings in
// the expected lines.
const std::string kFF(1, kBlankFiller);

// Fields not set here keep their defaults, so the last three names are one filler each.
// "Christine" fills the name width of 9 exactly while "Bob" needs padding, and the two-letter sign
// needs none. Many expected texts below depend on these values.
ShopSettings sampleSettings() {
  ShopSettings s = defaultShopSettings();
  s.salespersonCode = {'A', 'B', kBlankFiller, kBlankFiller, kBlankFiller};
  s.salespersonName[0] = "Christine";
  s.salespersonName[1] = "Bob";
  s.drawerPort = "SERIAL1";
  s.currencySign = "Fr";
  s.roundingCode = 'R';
  s.docketWidth = 36;
  s.pushOutLines = 5;
  s.lowStockFactor = 20;
  s.taxRate = Amount::fromCents(750);
  s.lowDiscount = Amount::fromCents(1250);
  s.mediumDiscount = Amount::fromInteger(15);
  s.highDiscount = Amount::fromInteger(100);
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the E would become part of the escape.
  s.docketLines[kShopNameLine] = "\x1B" "E  THE CORNER SHOP";
  s.docketLines[kShopNameRelease] = "\x1B" "F";
  s.words[kWordTotal] = "TOTAL";
  s.words[kWordServedBy] = "SERVED BY";
  return s;
}

// The lines of a settings text, without their line ends.
std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

TEST(ShopSettingsTest, DefaultsWriteTheDocumentedLine7) {
  std::vector<std::string> lines = linesOf(formatShopSettings(defaultShopSettings()));
  ASSERT_EQ(lines.size(), 38u);
  // The code and the name are one filler each, and padding brings the name to 9 with 8 spaces.
  EXPECT_EQ(lines[0], kFF + kFF + "        ");
  EXPECT_EQ(lines[6], "$  N 40 0 0 0.00 0.00 0.00 0.00");
  EXPECT_EQ(lines[7], kFF);
  EXPECT_EQ(lines[25], "        " + kFF);  // 8 spaces of TOTAL, then one filler
  EXPECT_EQ(lines[29], std::string(12, ' ') + kFF + kFF + kFF);
}

TEST(ShopSettingsTest, WriterPadsAndReaderTakesFixedWidths) {
  ShopSettings s = sampleSettings();
  s.currencySign = "$";
  std::vector<std::string> lines = linesOf(formatShopSettings(s));
  EXPECT_EQ(lines[0], "AChristine");
  EXPECT_EQ(lines[1], "BBob      ");
  EXPECT_EQ(lines[6], "$  R 36 5 20 7.50 12.50 15.00 100.00");
  // TOTAL has 5 characters in a field of 8, so 8 - 5 + 1 = 4 fillers follow. The line is thus one
  // longer than the field.
  EXPECT_EQ(lines[25], "TOTAL" + kFF + kFF + kFF + kFF);
  EXPECT_EQ(lines[37], "SERVED BY" + kFF + kFF);

  ShopSettings back = parseShopSettings(formatShopSettings(s), SettingsExtent::kRegister);
  EXPECT_EQ(back.salespersonName[0], "Christine");
  // The reader keeps the padding, so a short text does not come back equal to the one saved.
  EXPECT_EQ(back.salespersonName[1], "Bob      ");
  EXPECT_EQ(back.currencySign, "$ ");
  EXPECT_EQ(back.roundingCode, 'R');
  EXPECT_EQ(back.lowDiscount, Amount::fromMicros(12'500'000));
  EXPECT_EQ(back.highDiscount, Amount::fromInteger(100));
  // Only the field's 8 characters are read; the fourth filler is skipped with the rest of the
  // line.
  EXPECT_EQ(back.words[kWordTotal], "TOTAL" + kFF + kFF + kFF);
  EXPECT_EQ(back.docketLines[kShopNameLine], "\x1B" "E  THE CORNER SHOP");
  // Saved again, the full-width word gets exactly one filler.
  EXPECT_EQ(linesOf(formatShopSettings(back))[25], "TOTAL" + kFF + kFF + kFF + kFF);
}

TEST(ShopSettingsTest, SavedFileReadsBackToTheSameBytes) {
  TemporaryDirectory dir;
  writeShopSettings(sampleSettings(), dir.path());
  bool complete = false;
  std::optional<ShopSettings> back = readShopSettings(SettingsExtent::kRegister, dir.path(), &complete);
  ASSERT_TRUE(back);
  EXPECT_TRUE(complete);
  // Bytes are compared, not fields, because padding makes the fields read back differ from the
  // sample.
  EXPECT_EQ(formatShopSettings(*back), dir.read(kShopSettingsFile));
  EXPECT_FALSE(readShopSettings(SettingsExtent::kRegister, dir / "missing"));
}

TEST(ShopSettingsTest, ExtraCharactersAfterNamesAreIgnoredByEveryExtent) {
  std::string bytes = formatShopSettings(sampleSettings());
  bytes.replace(0, 10, "AChristineXYZ 99 bad");
  for (SettingsExtent e : {SettingsExtent::kRegister, SettingsExtent::kFinalize, SettingsExtent::kSetup}) {
    ShopSettings s = parseShopSettings(bytes, e);
    EXPECT_EQ(s.salespersonName[0], "Christine");
    EXPECT_EQ(s.salespersonCode[1], 'B');
    EXPECT_EQ(s.docketWidth, 36);
  }
}

// The first count lines of a settings text, each with its line end.
std::string firstLines(const std::string& bytes, size_t count) {
  size_t end = 0;
  // The text must hold at least count line ends, as the result of find is not checked.
  for (size_t i = 0; i < count; ++i) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

// A copy cut short, by a disk fault, a copy broken off or an end-of-file
// mark typed into a line, must be told from a whole file: the register
// needs all 38 lines, finalize lines 1 to 7 up to its fifth number.
TEST(ShopSettingsTest, CompleteTellsWhetherTheFileHeldTheWholeExtent) {
  const std::string whole = formatShopSettings(sampleSettings());
  std::string markInLine2 = whole;
  // The new text is also 10 characters long, so only the mark cuts the data. The split keeps b out
  // of the hex escape.
  markInLine2.replace(markInLine2.find("BBob      "), 10, "BBo\x1A" "b     ");
  // The first 17 characters end with 7.50, the fourth number, so that cut leaves no low discount
  // and finalize is incomplete too.
  const std::string line7 = linesOf(whole)[6];  // "Fr R 36 5 20 7.50 12.50 15.00 100.00"
  struct Case {
    const char* name;
    std::string bytes;
    bool registerComplete;
    bool finalizeComplete;
  };
  const Case cases[] = {
      {"whole file", whole, true, true},
      {"line 38 without its line end", whole.substr(0, whole.size() - 2), true, true},
      {"ends after line 37", firstLines(whole, 37), false, true},
      {"ends after line 7", firstLines(whole, 7), false, true},
      {"line 7 last, without its line end", firstLines(whole, 6) + line7, false, true},
      {"line 7 ends after the tax rate", firstLines(whole, 6) + line7.substr(0, 17), false, false},
      {"ends after line 6", firstLines(whole, 6), false, false},
      {"ends after line 1", firstLines(whole, 1), false, false},
      {"end-of-file mark inside line 2", markInLine2, false, false},
      {"empty", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the opposite of the expected value makes the check fail if the parser leaves
    // the flag untouched.
    bool complete = !c.registerComplete;
    parseShopSettings(c.bytes, SettingsExtent::kRegister, kShopSettingsFile, &complete);
    EXPECT_EQ(complete, c.registerComplete);
    complete = !c.finalizeComplete;
    const ShopSettings s = parseShopSettings(c.bytes, SettingsExtent::kFinalize, kShopSettingsFile, &complete);
    EXPECT_EQ(complete, c.finalizeComplete);
    if (c.finalizeComplete) {
      EXPECT_EQ(s.lowDiscount, Amount::fromCents(1250));
    }
  }
}

// Setup goes on reading a cut file as before: it shows what was read and
// saves a whole file over it.
TEST(ShopSettingsTest, SetupReadsACutFileUpToTheCut) {
  std::string bytes = formatShopSettings(sampleSettings());
  bytes.replace(bytes.find("BBob      "), 10, "BBo\x1A" "b     ");
  bool complete = true;
  const ShopSettings s = parseShopSettings(bytes, SettingsExtent::kSetup, kShopSettingsFile, &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(s.salespersonName[0], "Christine");
  EXPECT_EQ(s.salespersonCode[1], 'B');
  // The first B is the code, so the name holds only the two letters before the mark.
  EXPECT_EQ(s.salespersonName[1], "Bo");
  EXPECT_EQ(s.salespersonName[2], "");
  EXPECT_EQ(s.currencySign, "");
  EXPECT_EQ(s.docketWidth, 0);
}

TEST(ShopSettingsTest, FinalizeReadsLines1To7AndFiveNumbers) {
  ShopSettings s = parseShopSettings(formatShopSettings(sampleSettings()), SettingsExtent::kFinalize);
  EXPECT_EQ(s.currencySign, "Fr");
  EXPECT_EQ(s.lowStockFactor, 20);
  EXPECT_EQ(s.lowDiscount, Amount::fromCents(1250));
  // The text holds 15.00 here, but finalize stops after the low discount and leaves this at zero.
  EXPECT_EQ(s.mediumDiscount, Amount());
  EXPECT_EQ(s.docketLines[0], "");
  EXPECT_EQ(s.words[kWordTotal], "");
}

TEST(ShopSettingsTest, TwoSetsSetupKeepsTheSecondRegisterTheFirst) {
  ShopSettings second = sampleSettings();
  second.salespersonName[0] = "Zoe";
  second.docketWidth = 40;
  std::string bytes = formatShopSettings(sampleSettings()) + formatShopSettings(second);
  EXPECT_EQ(parseShopSettings(bytes, SettingsExtent::kRegister).docketWidth, 36);
  ShopSettings setup = parseShopSettings(bytes, SettingsExtent::kSetup);
  EXPECT_EQ(setup.docketWidth, 40);
  EXPECT_EQ(setup.salespersonName[0], "Zoe      ");
}

TEST(ShopSettingsTest, SetupIgnoresAnIncompleteTrailingSet) {
  std::string bytes = formatShopSettings(sampleSettings());
  // The third tail is read as salespeople, SERIAL2 included, because a set starts with five such
  // lines. The data then ends, and the partly filled set is dropped whole.
  for (std::string tail : {"\r\n", "\r\n\r\n\r\n", "XNobody\r\nSERIAL2\r\n"}) {
    ShopSettings s = parseShopSettings(bytes + tail, SettingsExtent::kSetup);
    EXPECT_EQ(s.salespersonName[0], "Christine") << tail;
    EXPECT_EQ(s.drawerPort, "SERIAL1") << tail;
  }
}

TEST(ShopSettingsTest, SetupKeepsTheRestsAndTheBackupWritesThemAsRead) {
  std::vector<std::string> lines = linesOf(formatShopSettings(sampleSettings()));
  lines[5] += " spare";
  lines[6] += "  kept text";
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  ShopSettings s = parseShopSettings(bytes, SettingsExtent::kSetup);
  EXPECT_EQ(s.drawerLineRest, " spare");
  EXPECT_EQ(s.line7Rest, "  kept text");
  EXPECT_EQ(parseShopSettings(bytes, SettingsExtent::kRegister).drawerLineRest, "");

  std::vector<std::string> backup = linesOf(formatShopSettingsBackup(s));
  EXPECT_EQ(backup[1], "BBob      ");
  EXPECT_EQ(backup[5], "SERIAL1 spare");
  // The backup puts one space before the rest, which has two of its own, hence three.
  EXPECT_EQ(backup[6], "Fr R 36 5 20 7.50 12.50 15.00 100.00   kept text");
  // The word goes out as its 8 characters read, without the extra filler a normal save adds.
  EXPECT_EQ(backup[25], "TOTAL" + kFF + kFF + kFF);
  TemporaryDirectory dir;
  writeShopSettingsBackup(s, dir.path());
  EXPECT_EQ(dir.read(kShopSettingsBackupFile), formatShopSettingsBackup(s));
}

TEST(ShopSettingsTest, EmptyFileGivesEmptyValues) {
  ShopSettings s = parseShopSettings("", SettingsExtent::kSetup);
  EXPECT_EQ(s.salespersonCode[0], 0);
  EXPECT_EQ(s.salespersonName[0], "");
  EXPECT_EQ(s.currencySign, "");
  EXPECT_EQ(s.docketWidth, 0);
  // The formatter loops over the fixed array sizes, so even empty settings give all 38 lines.
  EXPECT_EQ(linesOf(formatShopSettingsBackup(s)).size(), 38u);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadLine7 {
  const char* name;
  const char* line7;
  SettingsExtent extent;
};

class ShopSettingsBadNumberTest : public testing::TestWithParam<BadLine7> {};

TEST_P(ShopSettingsBadNumberTest, StopsWith106OnLine7) {
  std::vector<std::string> lines = linesOf(formatShopSettings(sampleSettings()));
  lines[6] = GetParam().line7;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  try {
    parseShopSettings(bytes, GetParam().extent);
    // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "SHOPDATA.EVC");
    EXPECT_EQ(e.line(), 7);
  }
}

// Each extent must reach the bad field: the comma is in the fourth number, which finalize reads,
// but the x is in the seventh, which it would skip. 40000 lies above 32767, and -32769 is one
// below the lowest value allowed.
INSTANTIATE_TEST_SUITE_P(
    Line7, ShopSettingsBadNumberTest,
    testing::Values(BadLine7{"LetterOInWidth", "$  N 4O 0 0 0.00 0.00 0.00 0.00", SettingsExtent::kRegister},
                    BadLine7{"DecimalComma", "$  N 40 0 0 0,00 0.00 0.00 0.00", SettingsExtent::kFinalize},
                    BadLine7{"LetterForAmount", "$  N 40 0 0 0.00 0.00 0.00 x", SettingsExtent::kSetup},
                    BadLine7{"WidthAbove16Bits", "$  N 40000 0 0 0.00 0.00 0.00 0.00", SettingsExtent::kSetup},
                    BadLine7{"NumberBelow16Bits", "$  N 40 -32769 0 0.00 0.00 0.00 0.00",
                             SettingsExtent::kRegister}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
