// BlockReadAhead: the blocks of an open file, read on a thread of their
// own a few blocks ahead of the one the reader is working on.
//
// Each block lies in a buffer of the pool with room free before it, so a
// reader can put the unread end of the block before it there and go on
// with one run of bytes, with nothing else copied. A block stays valid
// until it is given back; the thread reads the next ones into the other
// buffers meanwhile.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "handoff_queue.h"

namespace zemlo {

class BlockReadAhead {
 public:
  struct Block {
    size_t buffer = 0;  // which buffer of the pool holds it
    char* bytes = nullptr;
    size_t size = 0;  // 0: the file has ended, or reading it failed
    int readError = 0;  // the system error of a read that failed
  };

  // Starts reading fd from its position; fd must stay open until stop()
  // or the destructor. Each block is up to blockSize bytes, with `room`
  // bytes free before it.
  BlockReadAhead(int fd, size_t blockSize, size_t room);
  ~BlockReadAhead() { stop(); }
  BlockReadAhead(const BlockReadAhead&) = delete;
  BlockReadAhead& operator=(const BlockReadAhead&) = delete;

  // The next block, waiting for it when it is not read yet. After the end
  // (a block of size 0) nothing more is asked.
  Block next();
  // Lets the thread read into the buffer of a block taken again.
  void giveBack(size_t buffer) { free_.push(buffer); }
  // Ends the reading: the file is not read again once this returns. The
  // blocks taken stay valid.
  void stop();

 private:
  // Enough for a reader that holds a block or two to find the next read;
  // more take room and gain nothing.
  static constexpr size_t kBuffers = 4;
  void read(int fd);

  size_t blockSize_;
  size_t room_;
  std::vector<std::unique_ptr<char[]>> buffers_;
  HandoffQueue<size_t> free_;
  HandoffQueue<Block> filled_;
  std::thread thread_;
};

}  // namespace zemlo
