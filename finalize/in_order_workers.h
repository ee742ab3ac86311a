// InOrderWorkers: batches read and worked on by a few threads of their
// own, and taken by the calling thread in the order they were read.
//
// Each batch lies in one of a fixed number of slots that the caller owns.
// A thread takes the turn to read (one at a time, so the batches are read
// in order), reads the next batch into a free slot, gives up the turn and
// works on the batch; the caller takes the batches back one after another
// and hands each slot back for a new batch by asking for the next. So the
// reading, the work and what the caller does with the results all go on
// at once, and a slot belongs to one thread at a time. When no thread can
// be started, the caller reads and works on each batch itself.
//
// The threads start reading at once: whatever read() reads must be left
// alone by the caller until the last batch has been taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zemlo {

class InOrderWorkers {
 public:
  // Reads the next batch into the slot; false when no batch is left.
  using Read = std::function<bool(size_t slot)>;
  // Works on the batch in the slot.
  using Work = std::function<void(size_t slot)>;

  // Neither read nor work may throw.
  InOrderWorkers(size_t threads, size_t slots, Read read, Work work);
  // Lets the reads and the work in progress end, and ends the threads.
  ~InOrderWorkers();
  InOrderWorkers(const InOrderWorkers&) = delete;
  InOrderWorkers& operator=(const InOrderWorkers&) = delete;

  // The slot of the next batch, once its work is done; nothing when every
  // batch has been taken. The slot returned before is handed back.
  std::optional<size_t> next();

 private:
  enum SlotState : uint8_t { kFree, kBusy, kDone };
  void run();
  // next() with no thread: this one reads and works.
  std::optional<size_t> readAndWorkHere();

  const Read read_;
  const Work work_;
  std::mutex readTurn_;  // held by the thread reading a batch
  std::mutex mutex_;     // guards what follows
  std::condition_variable changed_;
  std::vector<SlotState> slots_;
  uint64_t readCount_ = 0;            // batches read so far
  uint64_t taken_ = 0;                 // batches handed back by the caller
  std::optional<uint64_t> batches_;    // all there are, once read() has said no more
  std::optional<size_t> lent_;         // the slot the caller holds
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zemlo
