#include "price_list.h"

#include "atomic_file.h"
#include "data_reader.h"
#include "data_writer.h"
#include "line_append.h"
#include "stock_file.h"
#include "working_price_list_index.h"

namespace zemlo {

std::string formatWorkingPriceList(std::string_view priceList, const std::string* stockFile,
                                   bool stockKeeping) {
  DataReader list(priceList, kPriceListFile);
  std::optional<DataReader> stock;
  if (stockKeeping && stockFile) stock.emplace(*stockFile, kStockFile);
  DataWriter w;
  while (!list.atEnd()) {
    std::string_view text = list.readTextView(kWorkingLineText);
    list.skipLine();
    int64_t count = stock ? readStockCount(*stock) : 0;
    w.text(text).repeat(' ', static_cast<int>(kWorkingLineText - text.size()));
    if (stockKeeping) {
      w.integer(count, 4);
    } else {
      w.text("   0");
    }
    w.endLine();
  }
  return w.take();
}

WorkingPriceListBuild buildWorkingPriceList(bool stockKeeping, const std::filesystem::path& dir) {
  WorkingPriceListBuild build;
  std::optional<std::string> priceList = readWholeFile(dir / kPriceListFile);
  if (!priceList) return build;  // an old working copy stays for the register to sell from
  build.priceListFound = true;
  std::optional<std::string> stockFile;
  if (stockKeeping) stockFile = readWholeFile(dir / kStockFile);
  build.stockFilePresent = stockFile.has_value();
  // A working copy left by a run that missed its day end is replaced, not
  // appended to: lookups take the first match, so appending would hide
  // every price changed in PRICELST.EVC since then.
  std::string bytes = formatWorkingPriceList(*priceList, stockFile ? &*stockFile : nullptr, stockKeeping);
  build.workingCopyBuilt = writeFileAtomicallyIfCreatable(dir / kWorkingPriceListFile, bytes);
  return build;
}

std::optional<PriceListEntry> findPriceListEntryIn(std::string_view bytes, std::string_view code,
                                                   PriceListLookup lookup, const std::string& fileName) {
  DataReader reader(bytes, fileName);
  PriceListEntry entry;
  while (!reader.atEnd()) {
    readWorkingEntry(reader, lookup, entry);
    reader.skipLine();
    if (entry.code == code) return entry;
  }
  return std::nullopt;
}

std::optional<PriceListEntry> findPriceListEntry(std::string_view code, PriceListLookup lookup,
                                                 const std::filesystem::path& dir) {
  std::filesystem::path path = dir / kWorkingPriceListFile;
  std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) return std::nullopt;
  static WorkingPriceListIndex indexes[2] = {WorkingPriceListIndex(PriceListLookup::kWithStock),
                                             WorkingPriceListIndex(PriceListLookup::kUpToMinMax)};
  WorkingPriceListIndex& index = indexes[lookup == PriceListLookup::kWithStock ? 0 : 1];
  // The bytes alone decide whether the index is current, so the plain file
  // name serves for the error reports.
  index.update(kWorkingPriceListFile, std::move(*bytes));
  return index.find(code);
}

std::string formatPriceListLine(const PriceListEntry& e) {
  DataWriter w;
  w.character(e.kind).text(e.code).character(' ').text(e.description).character(' ');
  w.amount(e.wholesalePrice, 2, 10).character(' ').amount(e.salePrice, 2, 10).character(' ');
  w.integer(e.minMaxStock, 5);
  return w.take();
}

RecordTargets openRecordTargets(const std::filesystem::path& dir) {
  RecordTargets targets;
  targets.priceList = openForAppending(dir / kPriceListFile);
  targets.workingPriceList = openForAppending(dir / kWorkingPriceListFile);
  targets.stockFile = openForAppending(dir / kStockFile);
  return targets;
}

void appendPriceListEntry(const PriceListEntry& entry, int64_t stockReceived,
                          const RecordTargets& targets, const std::filesystem::path& dir) {
  std::string line = formatPriceListLine(entry);
  if (targets.priceList)
    appendLinesOnNewLine(dir / kPriceListFile, DataWriter().text(line).endLine().bytes());
  if (targets.workingPriceList) {
    DataWriter w;
    w.text(line).character(' ').integer(stockReceived, 5).endLine();
    appendLinesOnNewLine(dir / kWorkingPriceListFile, w.bytes());
  }
}

void removeWorkingPriceList(const std::filesystem::path& dir) { removeFile(dir / kWorkingPriceListFile); }

}  // namespace zemlo
