/*
 * Passes buffers to a writer thread through the single slot pending_, so one is written while the
 * caller fills another. write() swaps its bytes in under mutex_, run() writes them with the mutex
 * released, and failed_ carries the outcome back to the next write() or finish().
 */
#include "background_writes.h"

#include <utility>

namespace zemlo {

BackgroundWrites::BackgroundWrites(FileSystem& files, int fd, size_t bufferSize) : files_(files), fd_(fd) {
  pending_.reserve(bufferSize);
  thread_ = std::thread([this] { run(); });
}

BackgroundWrites::~BackgroundWrites() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool BackgroundWrites::write(DataWriter& bytes) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !hasPending_; });
  if (failed_) return false;
  // The emptied buffer of the last write becomes the one to fill.
  std::swap(pending_, bytes);
  bytes.clear();
  hasPending_ = true;
  lock.unlock();
  changed_.notify_all();
  return true;
}

bool BackgroundWrites::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !hasPending_; });
  return !failed_;
}

void BackgroundWrites::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return hasPending_ || stopping_; });
    // Pending bytes are checked before stopping, so a buffer handed over just before destruction
    // is still written.
    if (!hasPending_) return;
    // The buffer is this thread's until hasPending_ is cleared.
    lock.unlock();
    const bool written = writeAll(files_, fd_, pending_.bytes());
    lock.lock();
    failed_ = failed_ || !written;
    hasPending_ = false;
    changed_.notify_all();
  }
}

}  // namespace zemlo
