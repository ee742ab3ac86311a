// WorkingCopyWriter: the start-up build's pieces of PRICELST.$$$ written
// to the file on one thread and indexed on another, while the build goes
// on formatting the next piece.
//
// A piece is whole lines, each marked with whether its entry is known to
// read with its code (the index then takes it without parsing it). A write
// that fails is thrown at the next give or at finish, and nothing after it
// is written.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "handoff_queue.h"

namespace zemlo {

class WorkingCopyFile;
class WorkingPriceListCache;

struct WorkingCopyPiece {
  struct Line {
    uint32_t end;   // offset after the line in the piece's bytes
    bool readable;  // reads with the code in its columns 2-7
  };
  std::string bytes;
  std::vector<Line> lines;
};

class WorkingCopyWriter {
 public:
  WorkingCopyWriter(WorkingCopyFile& copy, WorkingPriceListCache& cache);
  ~WorkingCopyWriter();  // waits for the thread; pieces not yet written are dropped
  WorkingCopyWriter(const WorkingCopyWriter&) = delete;
  WorkingCopyWriter& operator=(const WorkingCopyWriter&) = delete;

  // Hands a piece to the thread and returns an emptied one to fill next.
  // Throws the error of a failed write.
  WorkingCopyPiece give(WorkingCopyPiece piece);
  // Waits until every piece given is written and indexed. Throws the error
  // of a failed write. Called also when the build stops with an error of
  // its own: a write of the lines before it that fails comes first.
  void finish();

 private:
  void write();
  void index();
  void indexPiece(const WorkingCopyPiece& piece);
  void stop();  // ends both threads at once
  void join();

  WorkingCopyFile& copy_;
  WorkingPriceListCache& cache_;
  HandoffQueue<WorkingCopyPiece> full_;     // to the writer
  HandoffQueue<WorkingCopyPiece> written_;  // from the writer to the indexer
  HandoffQueue<WorkingCopyPiece> empty_;    // back to the build
  std::exception_ptr writeError_;           // each set by its thread before it stops
  std::exception_ptr indexError_;
  std::thread writer_;
  std::thread indexer_;
};

}  // namespace zemlo
