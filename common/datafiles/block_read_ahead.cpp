/*
 * Circulates a fixed pool of buffers between two queues: the thread takes an index from free_,
 * reads into that buffer and passes the block through filled_ to next(). The caller must return
 * buffers with giveBack(), or reading stalls once both are taken.
 */
#include "block_read_ahead.h"

#include <unistd.h>

#include <cerrno>

namespace zemlo {

BlockReadAhead::BlockReadAhead(int fd, size_t blockSize, size_t room)
    : blockSize_(blockSize), room_(room), free_(kBuffers), filled_(kBuffers) {
  for (size_t i = 0; i < kBuffers; ++i) {
    buffers_.emplace_back(new char[room_ + blockSize_]);
    free_.push(i);
  }
  thread_ = std::thread([this, fd] { read(fd); });
}

BlockReadAhead::Block BlockReadAhead::next() {
  std::optional<Block> block = filled_.pop();
  return block ? *block : Block();
}

void BlockReadAhead::stop() {
  if (!thread_.joinable()) return;
  free_.stop();
  filled_.stop();
  thread_.join();
}

void BlockReadAhead::read(int fd) {
  for (;;) {
    const std::optional<size_t> buffer = free_.pop();
    if (!buffer) return;
    Block block;
    block.buffer = *buffer;
    block.bytes = buffers_[*buffer].get() + room_;
    ssize_t n;
    do n = ::read(fd, block.bytes, blockSize_);
    while (n < 0 && errno == EINTR);
    if (n > 0) block.size = size_t(n);
    if (n < 0) block.readError = errno;
    // The empty block is pushed before returning, so the reader learns of the end or the error.
    if (!filled_.push(block) || n <= 0) return;
  }
}

}  // namespace zemlo
