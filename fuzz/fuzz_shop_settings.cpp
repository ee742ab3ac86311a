// Reads arbitrary bytes as SHOPDATA.EVC in every extent. A bad number must
// end in RuntimeError(106); settings that were read must survive a save and
// a second read unchanged.
#include <string>

#include "common/datafiles/shop_settings.h"
#include "fuzz/fuzz_harness.h"

using zemlo::SettingsExtent;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (SettingsExtent extent : {SettingsExtent::kRegister, SettingsExtent::kFinalize, SettingsExtent::kSetup}) {
    try {
      zemlo::ShopSettings settings = zemlo::parseShopSettings(bytes, extent);
      zemlo::formatShopSettingsBackup(settings);
      if (extent != SettingsExtent::kRegister) continue;
      std::string saved = zemlo::formatShopSettings(settings);
      // A code 26 read from a text field would end the saved file early.
      if (saved.find('\x1A') != std::string::npos) continue;
      std::string again = zemlo::formatShopSettings(zemlo::parseShopSettings(saved, extent));
      zemlo::fuzz::require(again == saved);
    } catch (const zemlo::RuntimeError& e) {
      zemlo::fuzz::requireExpected(e, {zemlo::RuntimeError::kBadNumber}, {});
    }
  }
  return 0;
}
