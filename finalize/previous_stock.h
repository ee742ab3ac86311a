// The previous figures of a stock rebuild, read from SOLD.EVC as its copy
// SOLD.$$$ (the sold-this-period counts at 0) would give them, with no copy
// written: the file is read and parsed a window at a time on a few threads,
// and the index is filled in parts, one per thread (see StockCopyWindows).
#pragma once

#include <cstddef>

#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

// The index of the open SOLD.EVC's lines as their copy lines, named and
// numbered as SOLD.EVC's. Throws the copy's first error (RuntimeError(106)
// at the line of a count it cannot read) or the file's read error.
StockFileIndex indexAsStockCopy(ReadOnlyFile& stock);
// The same in windows of about windowBytes bytes, each cut into `parts`
// pieces, into an index of `parts` parts, on up to `threads` threads (the
// calling one included).
StockFileIndex indexAsStockCopy(ReadOnlyFile& stock, size_t windowBytes, size_t parts, size_t threads);

}  // namespace zemlo
