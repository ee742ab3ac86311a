#include "finalize_test_support.h"

namespace zemlo {

std::string finalizeSettingsFile() {
  std::string file = "AAnne     \r\nBBen      \r\n";
  for (int i = 0; i < 3; ++i) file += "\xFF\xFF        \r\n";
  file += "SERIAL0\r\n$  R 40 3 10 15.00 5.00 10.00 15.00\r\n";
  return file;
}

std::string finalizePriceListFile() {
  return " MILK1  Milk 1 litre                     0.60       0.99    20\r\n"
         " BREAD  Bread                            1.10       2.40    10\r\n"
         "$CLEAN  Cleaning materials               0.00       0.00     0\r\n";
}

FinalizeFixture::FinalizeFixture() {
  directory.enter();
  scripted.clock.current = DateTime{1995, 2, 3, 14, 5, 0, 0};
}

void FinalizeFixture::loadShop() {
  writeFile(kShopSettingsFile, finalizeSettingsFile());
  state.settings = *readShopSettings(SettingsExtent::kFinalize);
  state.date = FinalizeDate{3, 2, 1995};
}

std::string FinalizeFixture::text(int column, int line, int length) const {
  return scripted.console.screen().text(column, line, length);
}

uint8_t FinalizeFixture::attribute(int column, int line) const {
  return scripted.console.screen().at(column, line).attr;
}

}  // namespace zemlo
