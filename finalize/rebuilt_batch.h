// RebuiltBatch: a run of consecutive price list lines, copied out of the
// file's walker, and what rebuilding them gave. The calling thread makes
// the room for the lines and for everything the rebuild writes, so the
// thread that reads and rebuilds a batch of plain lines allocates nothing:
// a buffer grown on another thread would be held by that thread's own heap.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "closed_stock.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/data_writer.h"
#include "rebuilt_lines.h"

namespace zemlo {

struct RebuiltBatch {
  std::string bytes;         // the lines as they stand in the price list
  long linesBefore = 0;      // the price list lines before the batch
  DataWriter out;            // the new lines
  DataWriter scratch;        // a line written to be read back by the close
  int64_t entries = 0;       // entries done before the error, if any
  std::exception_ptr error;  // what stopped the rebuild, if anything
  ClosedStock close;         // the close's totals and first error, when closing

  // Room for a batch of about batchBytes bytes and what rebuilding it
  // writes, made on the calling thread.
  void makeRoom(size_t batchBytes);
  // The walker's next whole lines, about most bytes of them (at least
  // one line); the results of the batch before are cleared. False when no
  // line is left. A read that throws leaves the error for the batch's
  // turn, and failed set.
  bool read(DataLines& priceList, size_t most, bool& failed);
};

// Rebuilds the batch's lines into its out until the first error, which is
// kept; each line closed for the period when closing.
void rebuildBatch(RebuiltBatch& batch, const RebuildSources& from, bool closing);

}  // namespace zemlo
