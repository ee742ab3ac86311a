#include "stock_file.h"

#include "data_writer.h"
#include "line_append.h"
#include "plain_integer.h"

namespace zemlo {

namespace {
constexpr size_t kColumnsBeforeStock = 20;

// The count of a line laid out as finalize and RECORD write it: 20 columns
// on the line, blanks, a plain whole number and the line's end, all in the
// bytes at hand. Anything else (a short line, a number on the next line, a
// sign or an overflow) is left to the general reader.
bool readPlainStockCount(DataReader& reader, int64_t& count) {
  const std::string_view bytes = reader.rest();
  if (bytes.size() <= kColumnsBeforeStock || findLineEnd(bytes.substr(0, kColumnsBeforeStock)) < kColumnsBeforeStock) {
    return false;
  }
  size_t i = kColumnsBeforeStock;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
  const size_t start = i;
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 32) ++i;
  if (i == bytes.size() || !readPlainInteger(bytes.substr(start, i - start), count)) return false;
  const size_t next = afterLineFeed(bytes, i);
  if (next == std::string_view::npos) return false;
  reader.resumeAt(reader.position() + next, reader.line() + 1);
  return true;
}

}  // namespace

int64_t readStockCount(DataReader& reader) {
  if (reader.atEnd()) return 0;
  if (int64_t count = 0; readPlainStockCount(reader, count)) return count;
  reader.readTextView(kColumnsBeforeStock);
  int64_t stock = reader.readInteger();
  reader.skipLine();
  return stock;
}

std::string formatStockRecordLine(char kind, std::string_view code, int64_t minMaxStock,
                                  int64_t stockReceived, Amount wholesalePrice, Amount salePrice) {
  DataWriter w;
  // With a six-character code, 1 + 6 + 4 + 8 columns put stock received in columns 20 to 28. The
  // reader skips 20, so the count has eight places, a minus sign included.
  w.character(kind).text(code).integer(minMaxStock, 4).integer(0, 8).integer(stockReceived, 9);
  w.integer(0, 10).amount(wholesalePrice, 2, 8).amount(salePrice, 2, 21);
  return w.take();
}

void appendStockEntry(char kind, std::string_view code, int64_t minMaxStock, int64_t stockReceived,
                      Amount wholesalePrice, Amount salePrice, const std::filesystem::path& dir) {
  DataWriter w;
  w.text(formatStockRecordLine(kind, code, minMaxStock, stockReceived, wholesalePrice, salePrice));
  appendLinesOnNewLine(dir / kStockFile, w.endLine().bytes());
}

}  // namespace zemlo
