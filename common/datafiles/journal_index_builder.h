// JournalIndexBuilder: the stock figures' index of the journal, filled in
// on threads of their own from the bytes another pass reads.
//
// The pass that sums the day hands over each block it reads; each thread
// takes the bytes in, in order, for the codes of its own part of the index
// (codes split by their hash), while the pass goes on with its own work, a
// few pieces of a block behind at most. A journal of many codes is mostly
// waiting for the memory of its index; split so, each thread's part is a
// fraction of it. The index keeps its errors per code, so nothing it meets
// is raised before a code is asked for. The threads are joined when the
// builder goes, whatever way the pass ends.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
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
  // Starts a thread for each of that many parts of the index (at least
  // one). A part whose thread cannot be started is fed by the calling
  // thread.
  explicit JournalIndexBuilder(size_t parts);
  // The parts worth their threads for a journal whose codes come from a
  // price list of that many bytes: each part walks every line of the
  // journal, which pays only where the codes' index outgrows the
  // processor's caches. One on a machine of two processors or fewer, up
  // to four on more.
  static size_t partsFor(uint64_t priceListBytes);
  ~JournalIndexBuilder();
  JournalIndexBuilder(const JournalIndexBuilder&) = delete;
  JournalIndexBuilder& operator=(const JournalIndexBuilder&) = delete;

  // Hands over a copy of the journal's next bytes.
  void add(std::string_view bytes);
  // Waits until every byte handed over is taken in and returns the index
  // over them all. Throws what a thread met (only a lack of memory).
  JournalCodeIndex finish();

 private:
  // Blocks are handed over in pieces of at most this size, so the copies
  // on their way take little room; each piece is shared by every thread.
  static constexpr size_t kPieceBytes = size_t(64) << 10;
  static constexpr size_t kPiecesAhead = 4;
  using Piece = std::shared_ptr<const std::string>;

  // One part's thread (none when it could not be started) and the pieces
  // on their way to it.
  struct Feed {
    size_t part = 0;
    HandoffQueue<Piece> pieces{kPiecesAhead};
    std::thread thread;
  };

  void startFeeds();
  void takePieces(Feed& feed);
  void stopAll();
  void join();

  JournalCodeIndex index_;
  std::vector<std::unique_ptr<Feed>> feeds_;
  std::vector<size_t> fedHere_;  // parts fed by the calling thread
  std::mutex errorMutex_;
  std::exception_ptr error_;
};

}  // namespace zemlo
