#include "price_list.h"

#include <cerrno>

#include "atomic_file.h"
#include "chunked_reader.h"
#include "data_file_read.h"
#include "data_reader.h"
#include "data_writer.h"
#include "line_append.h"
#include "plain_working_line.h"
#include "common/base/runtime_error.h"
#include "stock_file.h"
#include "working_copy_file.h"
#include "working_price_list_cache.h"
#include "working_price_list_index.h"

namespace zemlo {

namespace {

struct PriceListText {
  std::string_view text;
  long line;
  bool numberCut;  // the 65 characters end inside a number that goes on
};

bool isTokenByte(char c) { return static_cast<unsigned char>(c) > 32; }

// A price list line as the build takes it: up to 65 characters, the rest
// of the line skipped. A number that runs on past the 65th character would
// be read short (a min/max of 20 as 2), so that is noted.
PriceListText readPriceListText(DataReader& reader) {
  const long line = reader.line();
  std::string_view text = reader.readTextView(kWorkingLineText);
  const std::string_view next = reader.readTextView(1);
  const bool numberCut = text.size() == kWorkingLineText && isTokenByte(text.back()) && !next.empty() &&
                         isTokenByte(next.front());
  reader.skipLine();
  return {text, line, numberCut};
}

// The text the working line of a blank price list line gets: an entry of
// zeros laid out as RECORD writes a line. Kept blank, the line would give a
// lookup one number (its stock count), and the number reader would run on
// into the next line's code. Its code is six blank fillers (255), not six
// spaces, which is what an Enter at an empty code prompt looks up: that
// must still find nothing. As an expense category it can never be sold as
// an article. It keeps its place, which pairs the lines after it with
// SOLD.EVC.
constexpr std::string_view kBlankLineText =
    "$\xFF\xFF\xFF\xFF\xFF\xFF                                  0.00       0.00     0";

// The text of a price list line for its working line. A line whose numbers
// a lookup could not read from that line (the number reader would run on
// into the next line, or stop the register in the middle of a sale naming
// the working copy, which the shop never edits), or whose last number is
// cut at the 65th character, stops the build with the line of PRICELST.EVC.
std::string_view checkedPriceListText(const PriceListText& line) {
  if (line.numberCut) throw RuntimeError(RuntimeError::kBadNumber, kPriceListFile, line.line);
  switch (priceListNumbers(line.text)) {
    case PriceListNumbers::kReadable: return line.text;
    case PriceListNumbers::kBlank: return kBlankLineText;
    case PriceListNumbers::kBad: break;
  }
  throw RuntimeError(RuntimeError::kBadNumber, kPriceListFile, line.line);
}

constexpr size_t kWriteChunk = size_t(256) << 10;

// The article lookup's and petty cash's caches, one for the whole program:
// the register looks codes up in one working copy all day.
WorkingPriceListCache& workingPriceListCache(PriceListLookup lookup) {
  static WorkingPriceListCache caches[2] = {WorkingPriceListCache(PriceListLookup::kWithStock),
                                            WorkingPriceListCache(PriceListLookup::kUpToMinMax)};
  return caches[lookup == PriceListLookup::kWithStock ? 0 : 1];
}

// The working lines from the price list and, when given, the stock file
// paired by position: each line's text filled to 65 characters, then the
// stock count in 4 columns ("   0" without stock keeping). The bytes go to
// sink a quarter of a megabyte at a time, in whole lines.
template <typename Sink>
void formatWorkingLines(ChunkedReader& list, ChunkedReader* stock, bool stockKeeping, Sink&& sink) {
  DataWriter w;
  w.reserve(kWriteChunk + 2 * kWorkingLineText);
  while (!list.atEnd()) {
    std::string_view text = checkedPriceListText(list.next(readPriceListText));
    int64_t count = stock ? stock->next(readStockCount) : 0;
    w.text(text).repeat(' ', static_cast<int>(kWorkingLineText - text.size()));
    if (stockKeeping) {
      w.integer(count, 4);
    } else {
      w.text("   0");
    }
    w.endLine();
    if (w.bytes().size() >= kWriteChunk) {
      sink(std::string_view(w.bytes()));
      w.clear();
    }
  }
  if (!w.bytes().empty()) sink(std::string_view(w.bytes()));
}

// Opens a file the build reads; false when it is not there. A file that is
// there but cannot be opened throws its read error.
bool openForBuild(ReadOnlyFile& file, const std::filesystem::path& path) {
  if (file.open(path)) return true;
  if (file.openError() == ENOENT) return false;
  throw readError(path.filename().string(), file.openError());
}

// Throws the read error of a file the build could not read to its end.
void requireReadToEnd(const ChunkedReader& reader, const char* name) {
  if (reader.failed()) throw readError(name, reader.readError());
}

// Writes the working copy from the open files into copy and indexes it on
// the way. A file that cannot be read to its end throws its read error, the
// copy unfinished.
void writeWorkingCopy(const ReadOnlyFile& list, const ReadOnlyFile& stock, bool stockKeeping,
                      WorkingCopyFile& copy, WorkingPriceListCache& cache) {
  ChunkedReader listReader(list.fd(), kPriceListFile);
  std::optional<ChunkedReader> stockReader;
  if (stockKeeping && stock.isOpen()) stockReader.emplace(stock.fd(), kStockFile);
  // Working lines are a few bytes longer than the price list's.
  cache.beginWritten(list.size() + list.size() / 8);
  formatWorkingLines(listReader, stockReader ? &*stockReader : nullptr, stockKeeping, [&](std::string_view bytes) {
    copy.write(bytes);
    cache.tookWritten(bytes);
  });
  requireReadToEnd(listReader, kPriceListFile);
  if (stockReader) requireReadToEnd(*stockReader, kStockFile);
}

}  // namespace

std::string formatWorkingPriceList(std::string_view priceList, const std::string* stockFile,
                                   bool stockKeeping) {
  ChunkedReader list(priceList, kPriceListFile);
  std::optional<ChunkedReader> stock;
  if (stockKeeping && stockFile) stock.emplace(*stockFile, kStockFile);
  std::string bytes;
  formatWorkingLines(list, stock ? &*stock : nullptr, stockKeeping, [&](std::string_view b) { bytes += b; });
  return bytes;
}

WorkingPriceListBuild buildWorkingPriceList(bool stockKeeping, const std::filesystem::path& dir) {
  WorkingPriceListBuild build;
  ReadOnlyFile list;
  if (!openForBuild(list, dir / kPriceListFile)) return build;  // an old working copy stays for the register to sell from
  ReadOnlyFile stock;
  if (stockKeeping) openForBuild(stock, dir / kStockFile);
  // A working copy left by a run that missed its day end is replaced, not
  // appended to: lookups take the first match, so appending would hide
  // every price changed in PRICELST.EVC since then.
  const std::filesystem::path path = dir / kWorkingPriceListFile;
  WorkingCopyFile copy;
  build.priceListFound = true;
  if (!copy.create(path)) {
    build.stockFilePresent = stock.isOpen();
    return build;
  }
  WorkingPriceListCache& cache = workingPriceListCache(PriceListLookup::kWithStock);
  // A file that is there but cannot be read to its end stops the start-up:
  // taken as missing, the till would sell without its prices or with every
  // stock count at 0. The old working copy stays as it was.
  try {
    writeWorkingCopy(list, stock, stockKeeping, copy, cache);
  } catch (const RuntimeError&) {
    cache.beginWritten(0);
    throw;
  }
  build.stockFilePresent = stock.isOpen();
  cache.endWritten(copy.fd(), path);
  copy.commit();
  build.workingCopyBuilt = true;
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
  return workingPriceListCache(lookup).find(dir / kWorkingPriceListFile, code);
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
