/*
 * Builds the sample docket as one string of printer bytes and sends it to the printer. The text is
 * always header, middle and bottom; the docket width picks a small or a wide middle, and a tax
 * rate above zero changes the rows around the total. Shop lines, words and the first salesperson's
 * name come from the settings, while amounts, date and time are fixed placeholders. Building the
 * text touches no device, so its layout can be checked without a printer.
 */
#include "setup/sample_docket.h"

#include <algorithm>

#include "common/console/justified_text.h"
#include "setup/setup_screen.h"

namespace zemlo {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
const std::string kFiller(1, kBlankFiller);

std::string line(const ShopSettings& s, DocketLineIndex index) { return s.docketLines[index]; }

// Fills up but never cuts: ANN gets six spaces for width 9, and a longer text would push the rest
// of its row to the right.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string headerRows(const ShopSettings& s) {
  std::string out;
  for (auto [text, release] : {std::pair{kShopNameLine, kShopNameRelease},
                               {kAddressLine, kAddressRelease}, {kPhoneLine, kPhoneRelease}})
    out += line(s, text) + line(s, release) + std::string(kLineEnd);
  return out;
}

// The four tender and change rows; `amount` follows the word (and the pad).
std::string tenderRows(const ShopSettings& s, const std::string& amount) {
  std::string out;
  for (DocketWordIndex word : {kWordCashTender, kWordChequeTender, kWordCreditTender, kWordChange}) {
    // The word ends at the same column on every row: CASH gets ten spaces in front, CHEQUE eight.
    out += line(s, kPaidWithCode) + rightJustified(s.words[word], 14) + amount;
    // The code is sent again on each row, but its release goes out once, after the last one.
    if (word == kWordChange) out += line(s, kPaidWithRelease);
    out += kLineEnd;
  }
  return out;
}

std::string servedByRow(const ShopSettings& s, std::string_view placeholder) {
  return line(s, kServedByCode) + s.words[kWordServedBy] + " " + padded(s.salespersonName[0], 9) +
         std::string(placeholder) + line(s, kServedByRelease) + std::string(kLineEnd);
}

std::string smallRows(const ShopSettings& s) {
  // The difference must be held at zero before the cast: width 0 gives -34, which as a size_t
  // would ask for an impossibly long string. Width 36 gives two spaces.
  const std::string pad(static_cast<size_t>(std::max(s.docketWidth - 34, 0)), ' ');
  std::string out(kLineEnd);
  out += line(s, kArticleCode) + "CodeNo" + pad + "   0 x       0.00       0.00" + std::string(kLineEnd);
  // From width 34 up, the rule is exactly as long as the docket is wide.
  out += std::string(pad.size(), '-') + std::string(34, '-') + std::string(kLineEnd);
  if (s.taxRate > Amount())
    out += "+" + kFiller + "Tax" + kFiller + "  $  0.00" + pad + " Total" + kFiller + "      $  0.00";
  else
    out += pad + "                Total" + kFiller + "      $  0.00";
  out += kLineEnd;
  out += tenderRows(s, pad + "       $ 0.00");
  return out + servedByRow(s, " Time  +  DATE");
}

// The columns here are fixed, with a rule of 56 dashes, so a larger docket width changes nothing
// in these rows.
std::string wideRows(const ShopSettings& s) {
  const std::string code = line(s, kArticleCode);
  std::string out = code + std::string(kLineEnd);
  out += code + "Article description             0 x      0.00       0.00" + std::string(kLineEnd);
  out += code + std::string(56, '-') + std::string(kLineEnd);
  const bool taxed = s.taxRate > Amount();
  if (taxed)
    out += code + "Subtotal" + kFiller + kFiller + kFiller + "      $   0.00      +" + kFiller + "Tax" +
           kFiller + "            $  0.00" + std::string(kLineEnd);
  // With tax the subtotal row has already sent the article code; without it this is the first row
  // after the rule and must send the code itself.
  if (!taxed) out += code;
  out += "-Rounding" + kFiller + kFiller + "       $  0.00      Total" + kFiller + kFiller + kFiller +
         "         $   0.00" + std::string(kLineEnd);
  out += tenderRows(s, "        $ 0.00");
  return out + servedByRow(s, " at Time Datetoday");
}

std::string bottomRows(const ShopSettings& s) {
  std::string out;
  for (auto [text, release] : {std::pair{kThankYouLine, kThankYouRelease},
                               {kBottomNameLine, kBottomNameRelease},
                               {kCallAgainLine, kCallAgainRelease}})
    out += line(s, text) + line(s, release) + std::string(kLineEnd);
  // Push-out lines are bare line ends after the last text; zero or less adds none.
  for (int n = 0; n < s.pushOutLines; ++n) out += kLineEnd;
  return out;
}

}  // namespace

std::string sampleDocketText(const ShopSettings& settings) {
  return headerRows(settings) + (settings.wideDocket() ? wideRows(settings) : smallRows(settings)) +
         bottomRows(settings);
}

void printSampleDocket(Console& console, Printer& printer, const ShopSettings& settings) {
  writeAt(console, 20, 23, "The sample docket will show in general,", kBlack, kCyan);
  writeAt(console, 25, 24, "how the real docket will look.", kBlack, kCyan);
  if (settings.wideDocket())
    writeAt(console, 28, 23, "Printing a wide docket.", kBlack, kCyan);
  else
    writeAt(console, 28, 21, "Printing a small docket.", kBlack, kCyan);
  // The sample goes out whether or not the printer reported ready.
  printer.write(sampleDocketText(settings));
}

}  // namespace zemlo
