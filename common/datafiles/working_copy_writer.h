// WorkingCopyWriter: the start-up build's pieces of PRICELST.$$$ written
// to the file on one thread and indexed on another, while the build goes
// on formatting the next piece.
//
// A piece is whole lines, each marked with whether its entry is known to
// read with its code, and that code's key (the index then takes it without
// reading the line). A write
// that fails is thrown at the next give or at finish, and nothing after it
// is written.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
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
    uint64_t key;   // that code's key in the index (price_code_table.h), when readable
  };
  // The lines' bytes are written straight into the buffer: room(n) makes
  // space for n more after the size (growing the buffer when it must) and
  // says where they go; the writer then adds what it wrote to size.
  std::unique_ptr<char[]> buffer;
  size_t capacity = 0;
  size_t size = 0;
  std::vector<Line> lines;

  char* room(size_t n);
  std::string_view bytes() const { return {buffer.get(), size}; }
  void clear() {
    size = 0;
    lines.clear();
  }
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
