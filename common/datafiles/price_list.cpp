#include "price_list.h"

#include <sched.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "atomic_file.h"
#include "chunked_reader.h"
#include "data_file_read.h"
#include "data_reader.h"
#include "data_writer.h"
#include "line_append.h"
#include "line_striped_feed.h"
#include "plain_working_line.h"
#include "price_code_table.h"
#include "common/base/runtime_error.h"
#include "read_ahead_feed.h"
#include "stock_file.h"
#include "working_copy_file.h"
#include "working_copy_writer.h"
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
  // Mostly the line ends within its 65 characters, and its bytes are at
  // hand: then the text is all before the end and nothing is cut.
  const std::string_view rest = reader.rest();
  const size_t lineEnd = findLineEnd(rest.substr(0, kWorkingLineText));
  if (lineEnd < rest.size() && lineEnd < kWorkingLineText) {
    const size_t next = afterLineFeed(rest, lineEnd);
    if (next != std::string_view::npos) {
      reader.resumeAt(reader.position() + next, line + 1);
      return {rest.substr(0, lineEnd), line, false};
    }
  }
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
// the register looks codes up in one working copy all day. They are the
// only state the lookups keep between calls.
WorkingPriceListCache& workingPriceListCache(PriceListLookup lookup) {
  static WorkingPriceListCache caches[2] = {WorkingPriceListCache(PriceListLookup::kWithStock),
                                            WorkingPriceListCache(PriceListLookup::kUpToMinMax)};
  return caches[lookup == PriceListLookup::kWithStock ? 0 : 1];
}

// A checked text filled with blanks to 65 characters, as the build's list
// reader hands it over.
struct WorkingText {
  char bytes[kWorkingLineText];
};

WorkingText takeWorkingText(ChunkedReader& list) {
  const std::string_view text = checkedPriceListText(list.next(readPriceListText));
  WorkingText taken;
  std::memcpy(taken.bytes, text.data(), text.size());
  std::memset(taken.bytes + text.size(), ' ', kWorkingLineText - text.size());
  return taken;
}

// Whether a working line reads with the code in its columns 2-7, known
// without parsing it again: its text was checked to read, and its stock
// count stands apart from the text's last number. When the two touch (a
// number in the 65th column and a count of four or more characters) they
// read as one number, and the line is left to the index's own reading.
bool readsWithItsCode(const char* line) {
  return static_cast<unsigned char>(line[kWorkingLineText - 1]) <= 32 || line[kWorkingLineText] == ' ';
}

// The most bytes a working line takes: the text, a 64-bit count, the line end.
constexpr size_t kMostWorkingLine = kWorkingLineText + 20 + 2;

// The count right-justified in 4 columns (more when it has more
// characters) at out; returns the end.
char* putCount(char* out, int64_t count) {
  if (count >= 0 && count <= 9999) {
    // Most counts: the digits written from the right, blanks before them.
    std::memset(out, ' ', 4);
    char* digit = out + 4;
    do {
      *--digit = static_cast<char>('0' + count % 10);
      count /= 10;
    } while (count > 0);
    return out + 4;
  }
  char digits[24];
  const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
  const size_t fill = length < 4 ? 4 - length : 0;
  std::memset(out, ' ', 4);
  std::memcpy(out + fill, digits, length);
  return out + fill + length;
}

// A working line: the text, then the stock count, then the line end.
void appendWorkingLine(WorkingCopyPiece& piece, const WorkingText& text, int64_t count) {
  char* const line = piece.room(kMostWorkingLine);
  std::memcpy(line, text.bytes, kWorkingLineText);
  char* out = putCount(line + kWorkingLineText, count);
  *out++ = '\r';
  *out++ = '\n';
  piece.size += static_cast<size_t>(out - line);
  const bool readable = readsWithItsCode(line);
  const uint64_t key = readable ? *PriceCodeTable::keyOf(std::string_view(line + 1, 6)) : 0;
  piece.lines.push_back({static_cast<uint32_t>(piece.size), readable, key});
}

// The working lines from the price list's texts (nextText gives each, and
// nothing at the list's end), each with the next stock count (nextCount
// gives 0 without stock keeping or a stock file), paired by position. The
// lines go to givePiece a quarter of a megabyte at a time; it returns the
// piece to fill next.
template <typename NextText, typename NextCount, typename GivePiece>
void formatWorkingLines(NextText&& nextText, NextCount&& nextCount, GivePiece&& givePiece) {
  WorkingCopyPiece piece;
  piece.room(kWriteChunk + kMostWorkingLine);
  while (const WorkingText* text = nextText()) {
    appendWorkingLine(piece, *text, nextCount());
    if (piece.size >= kWriteChunk) {
      piece = givePiece(std::move(piece));
      piece.room(kWriteChunk + kMostWorkingLine);
    }
  }
  if (piece.size > 0) givePiece(std::move(piece));
}

// Opens a file the build reads; false when it is not there. A file that is
// there but cannot be opened throws its read error.
bool openForBuild(ReadOnlyFile& file, const std::filesystem::path& path) {
  if (file.open(path)) return true;
  if (file.openError() == ENOENT) return false;
  throw readError(path.filename().string(), file.openError());
}

// A price list this large is read and checked on two threads side by
// side when the process may run on enough processors for them and the
// build's other threads; a smaller one or fewer processors gain nothing.
constexpr uint64_t kStripedList = uint64_t(4) << 20;
constexpr int kProcessorsForStripes = 6;

bool readsListInStripes(const ReadOnlyFile& list) {
  if (list.size() < kStripedList) return false;
  cpu_set_t processors;
  CPU_ZERO(&processors);
  return ::sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) >= kProcessorsForStripes;
}

// Writes the working copy from the price list's texts and the open stock
// file into copy and indexes it on the way (see writeWorkingCopy).
template <typename Texts>
void writeWorkingCopyFrom(Texts& texts, const ReadOnlyFile& list, const ReadOnlyFile& stock, bool stockKeeping,
                          WorkingCopyFile& copy, WorkingPriceListCache& cache) {
  std::optional<ReadAheadFeed<int64_t>> counts;
  if (stockKeeping && stock.isOpen()) {
    counts.emplace(stock.fd(), kStockFile, [](ChunkedReader& sold) { return sold.next(readStockCount); });
  }
  // Working lines are a few bytes longer than the price list's.
  cache.beginWritten(list.size() + list.size() / 8);
  WorkingCopyWriter writer(copy, cache);
  try {
    formatWorkingLines(
        [&] { return texts.next(); },
        [&] {
          const int64_t* count = counts ? counts->next() : nullptr;
          return count ? *count : 0;
        },
        [&](WorkingCopyPiece piece) { return writer.give(std::move(piece)); });
  } catch (const RuntimeError&) {
    writer.finish();  // a write of the lines before the error that failed comes first
    throw;
  }
  writer.finish();
  texts.requireReadToEnd();
  if (counts) counts->requireReadToEnd();
}

// Writes the working copy from the open files into copy and indexes it on
// the way. A file that cannot be read to its end throws its read error, the
// copy unfinished. The price list's lines are read and checked, and the
// stock counts read, on threads of their own, and the copy is written and
// indexed on two more, while this one pairs the two into working lines.
void writeWorkingCopy(const ReadOnlyFile& list, const ReadOnlyFile& stock, bool stockKeeping,
                      WorkingCopyFile& copy, WorkingPriceListCache& cache) {
  if (readsListInStripes(list)) {
    LineStripedFeed<WorkingText> texts(list.fd(), list.size(), kPriceListFile, takeWorkingText);
    writeWorkingCopyFrom(texts, list, stock, stockKeeping, copy, cache);
  } else {
    ReadAheadFeed<WorkingText> texts(list.fd(), kPriceListFile, takeWorkingText);
    writeWorkingCopyFrom(texts, list, stock, stockKeeping, copy, cache);
  }
}

}  // namespace

std::string formatWorkingPriceList(std::string_view priceList, const std::string* stockFile,
                                   bool stockKeeping) {
  ChunkedReader list(priceList, kPriceListFile);
  std::optional<ChunkedReader> stock;
  if (stockKeeping && stockFile) stock.emplace(*stockFile, kStockFile);
  std::string bytes;
  WorkingText text;
  formatWorkingLines(
      [&]() -> const WorkingText* {
        if (list.atEnd()) return nullptr;
        text = takeWorkingText(list);
        return &text;
      },
      [&] { return stock ? stock->next(readStockCount) : 0; },
      [&](WorkingCopyPiece piece) {
        bytes += piece.bytes();
        piece.clear();
        return piece;
      });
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
