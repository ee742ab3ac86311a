/*
 * Builds generated shop folders under the temporary directory and shares them between callers by
 * size and seed. The first request for a pair writes the files and then the working price list;
 * later requests get the same object.
 */
#include "bench_shop.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <utility>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/price_list.h"
#include "common/datafiles/shop_settings.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/price_list_generator.h"
#include "register/register_test_support.h"

namespace zemlo {

void writeBenchShop(const std::filesystem::path& dir, size_t lines, unsigned seed) {
  std::filesystem::create_directories(dir);
  writeFileAtomically(dir / kShopSettingsFile, shopSettingsFile());
  writeFileAtomically(dir / kPriceListFile, generatePriceList(lines, seed));
  writeFileAtomically(dir / kStockFile, generateStockFile(lines, seed));
}

// Process id, size and seed in the name keep shops that exist at the same time apart.
BenchShop::BenchShop(size_t lines, unsigned seed)
    : dir_(std::filesystem::temp_directory_path() /
           ("zemlo-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines) + "-" + std::to_string(seed))),
      lines_(lines) {
  writeBenchShop(dir_, lines, seed);
  buildWorkingPriceList(true, dir_);
}

BenchShop::~BenchShop() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path BenchShop::workingCopy() const { return dir_ / kWorkingPriceListFile; }

BenchShop& benchShop(size_t lines, unsigned seed) {
  static std::map<std::pair<size_t, unsigned>, std::unique_ptr<BenchShop>> shops;
  // A new key gets a null pointer here, filled through the reference.
  std::unique_ptr<BenchShop>& shop = shops[{lines, seed}];
  if (!shop) shop = std::make_unique<BenchShop>(lines, seed);
  return *shop;
}

}  // namespace zemlo
