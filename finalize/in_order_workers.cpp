/*
 * Batch n lies in slot n % slots_.size() for the threads and the caller alike, which keeps the
 * order without a queue. Threads take a slot from kFree through kBusy to kDone, and next() frees
 * it on the following call. They call read_ and work_ without holding mutex_.
 */
#include "in_order_workers.h"

#include <system_error>
#include <utility>

namespace zemlo {

InOrderWorkers::InOrderWorkers(size_t threads, size_t slots, Read read, Work work)
    : read_(std::move(read)), work_(std::move(work)), slots_(slots > 0 ? slots : 1, kFree) {
  threads_.reserve(threads);
  try {
    while (threads_.size() < threads) threads_.emplace_back([this] { run(); });
  } catch (const std::system_error&) {
    // Fewer threads, or none: the caller then works itself.
  }
}

InOrderWorkers::~InOrderWorkers() {
  {
    // Under the mutex, so no thread can test the flag and then sleep through the wake-up.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void InOrderWorkers::run() {
  for (;;) {
    std::unique_lock turn(readTurn_);
    size_t slot;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || batches_ || slots_[readCount_ % slots_.size()] == kFree; });
      if (stopping_ || batches_) return;
      slot = size_t(readCount_ % slots_.size());
      slots_[slot] = kBusy;
    }
    const bool got = read_(slot);
    {
      std::lock_guard lock(mutex_);
      if (!got) {
        batches_ = readCount_;
        slots_[slot] = kFree;
        changed_.notify_all();
        return;
      }
      // Counted before the turn passes on, so the next reader takes the following slot: with 3
      // slots, batch 4 goes into slot 1.
      ++readCount_;
    }
    turn.unlock();
    work_(slot);
    {
      std::lock_guard lock(mutex_);
      slots_[slot] = kDone;
    }
    changed_.notify_all();
  }
}

std::optional<size_t> InOrderWorkers::next() {
  std::unique_lock lock(mutex_);
  if (lent_) {
    slots_[*lent_] = kFree;
    lent_.reset();
    ++taken_;
    changed_.notify_all();
  }
  if (threads_.empty()) return readAndWorkHere();
  const size_t slot = size_t(taken_ % slots_.size());
  // Batches still in work when reading ends are waited for, as taken_ is then below batches_.
  changed_.wait(lock, [&] { return slots_[slot] == kDone || (batches_ && taken_ == *batches_); });
  if (slots_[slot] != kDone) return std::nullopt;
  lent_ = slot;
  return slot;
}

std::optional<size_t> InOrderWorkers::readAndWorkHere() {
  const size_t slot = size_t(taken_ % slots_.size());
  if (batches_ || !read_(slot)) {
    // Later calls then return nothing without calling read_ again.
    batches_ = taken_;
    return std::nullopt;
  }
  work_(slot);
  lent_ = slot;
  return slot;
}

}  // namespace zemlo
