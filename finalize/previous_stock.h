// The previous figures of a stock rebuild, read from SOLD.EVC as its copy
// SOLD.$$$ (the sold-this-period counts at 0) would give them, with no copy
// written: the lines are read as copy lines a block at a time on a second
// thread while the blocks read so far go into the index on the calling one.
#pragma once

#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/stock_file_finalize.h"

namespace zemlo {

// The index of the open SOLD.EVC's lines as their copy lines, named and
// numbered as SOLD.EVC's. Throws the copy's first error (RuntimeError(106)
// at the line of a count it cannot read) or the file's read error once the
// lines before it are indexed.
StockFileIndex indexAsStockCopy(ReadOnlyFile& stock);

}  // namespace zemlo
