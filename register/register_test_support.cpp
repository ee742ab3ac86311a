/*
 * Builds literal data files and wraps the test directory, the scripted screen and the register
 * state for the tests. The file builders only return bytes; a test writes them with writeFile
 * before code that reads them runs.
 */
#include "register_test_support.h"

#include <filesystem>

namespace zemlo {

namespace {

const std::string kLineEnd = "\r\n";
const std::string kFiller = "\xFF";

// Pads to width + 1 characters, so TAX with width 6 gets four fillers. The count is unsigned: text
// must not be longer than width + 1.
std::string word(const std::string& text, int width) {
  return text + std::string(width - text.size() + 1, '\xFF') + kLineEnd;
}

}  // namespace

std::string shopSettingsFile(const std::string& drawerPort, int pushOutLines,
                             const std::string& taxRate) {
  std::string file = "AAnne     " + kLineEnd + "BBen      " + kLineEnd;
  // Unused salesperson slots keep the 10-character length of the two named ones.
  for (int i = 0; i < 3; ++i) file += kFiller + kFiller + "        " + kLineEnd;
  file += drawerPort + kLineEnd;
  file += "$  R 40 " + std::to_string(pushOutLines) + " 10 " + taxRate + " 5.00 10.00 15.00" + kLineEnd;
  // With these 18 filler lines the file has 2 + 3 + 1 + 1 + 18 + 13 = 38 lines, the number a
  // complete settings file needs.
  for (int i = 0; i < 18; ++i) file += kFiller + kLineEnd;
  const char* words[] = {"TOTAL", "SUBTOTAL", "TAX", "ROUNDING", "CASH PAID", "CHANGE",
                         "CREDIT TENDER", "CHEQUE TENDER", "CASH TENDER", "CREDIT REFUND",
                         "CHEQUE REFUND", "CASH REFUND", "SERVED BY"};
  const int widths[] = {8, 11, 6, 11, 14, 14, 14, 14, 14, 14, 14, 14, 10};
  for (int i = 0; i < 13; ++i) file += word(words[i], widths[i]);
  return file;
}

std::string priceListFile() {
  return " MILK1  Milk 1 litre                     0.60       0.99    20\r\n"
         "$CLEAN  Cleaning materials               0.00       0.00     0\r\n";
}

RegisterFixture::RegisterFixture() { directory.enter(); }

void RegisterFixture::writeFile(const std::string& name, const std::string& bytes) const {
  writeTestFile(directory.file(name), bytes);
}

std::string RegisterFixture::readFile(const std::string& name) const {
  return readTestFile(directory.file(name));
}

bool RegisterFixture::exists(const std::string& name) const {
  return std::filesystem::exists(directory.file(name));
}

void RegisterFixture::readSettingsIntoState() {
  // SHOPDATA.EVC must already be written and readable, since the result is dereferenced directly.
  state.settings = *readShopSettings(SettingsExtent::kRegister);
  state.derived = deriveSettings(state.settings);
}

std::string RegisterFixture::text(int column, int line, int length) const {
  return scripted.console.screen().text(column, line, length);
}

}  // namespace zemlo
