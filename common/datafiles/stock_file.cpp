/*
 * Reads a line's stock count by column position and lays out a new entry's line to match, so the
 * skip width and the field widths must change together.
 */
#include "stock_file.h"

#include "data_writer.h"
#include "line_append.h"

namespace zemlo {

namespace {
constexpr size_t kColumnsBeforeStock = 20;
}

int64_t readStockCount(DataReader& reader) {
  if (reader.atEnd()) return 0;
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
