// Reads arbitrary bytes as the FINALIZE.RUN marker the way a program start
// does when it undoes an interrupted run, in a shop folder inside a
// private folder with a kept copy of SOLD.EVC and of the journal. Whatever
// the marker names, nothing outside the shop folder may be touched, and
// after the undo neither the marker nor the copies are left.
#include <filesystem>

#include "common/datafiles/interrupted_run.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/stock_file.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOutside = "OUTSIDE.EVC";

void writeShop(const fuzz::ScratchFolder& root, const fs::path& shop, std::string_view marker) {
  fs::create_directories(shop / kRunBackupFolder);
  root.write(kOutside, "kept");
  writeTestFile(shop / kStockFile, "new stock\r\n");
  writeTestFile(shop / kJournalFile, "new journal\r\n");
  writeTestFile(shop / kRunBackupFolder / kStockFile, "old stock\r\n");
  writeTestFile(shop / kRunBackupFolder / kJournalFile, "old journal\r\n");
  writeTestFile(shop / kRunMarkerFile, std::string(marker));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchFolder root;
  const fs::path shop = root.path() / "a" / "b" / "shop";
  writeShop(root, shop, fuzz::bytesOf(data, size));
  try {
    recoverInterruptedRun(shop);
    fuzz::require(!fs::exists(shop / kRunMarkerFile) && !fs::exists(shop / kRunBackupFolder));
  } catch (const RuntimeError& error) {
    // A named file whose copy is missing cannot be put back.
    fuzz::requireExpected(error, {RuntimeError::kWriteFailed}, {}, false);
  }
  fuzz::require(root.read(kOutside) == "kept");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root.path(), error)) {
    fuzz::require(entry.path().string().starts_with(shop.string()) || entry.path() == root.path() / kOutside ||
                  shop.string().starts_with(entry.path().string()));
  }
  return 0;
}
