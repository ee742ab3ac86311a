// JournalIndexBuilder: the stock figures' index of the journal, filled in
// on a thread of its own from the bytes another pass reads.
//
// The pass that sums the day hands over each block it reads; the thread
// takes the bytes in, in order, while the pass goes on with its own work,
// a few pieces of a block behind at most. The index keeps its errors per
// code, so nothing it meets is raised before a code is asked for. The
// thread is joined when the builder goes, whatever way the pass ends.
#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "handoff_queue.h"
#include "journal_scan.h"

namespace zemlo {

class JournalIndexBuilder {
 public:
  JournalIndexBuilder();  // starts the thread
  ~JournalIndexBuilder();
  JournalIndexBuilder(const JournalIndexBuilder&) = delete;
  JournalIndexBuilder& operator=(const JournalIndexBuilder&) = delete;

  // Hands over a copy of the journal's next bytes.
  void add(std::string_view bytes);
  // Waits until every byte handed over is taken in and returns the index
  // over them all. Throws what the thread met (only a lack of memory).
  JournalCodeIndex finish();

 private:
  // Blocks are handed over in pieces of at most this size, so the copies
  // on their way take little room.
  static constexpr size_t kPieceBytes = size_t(64) << 10;
  static constexpr size_t kPiecesAhead = 4;

  void takePieces();
  std::string sparePiece();
  void giveBack(std::string piece);
  void join();

  HandoffQueue<std::string> pieces_{kPiecesAhead};
  std::mutex spareMutex_;
  std::vector<std::string> spare_;  // pieces taken in, their room used again
  JournalCodeIndex index_;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace zemlo
