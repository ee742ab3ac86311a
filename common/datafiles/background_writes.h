// BackgroundWrites: a thread that writes the buffers handed to it to an
// open file, one after another, while the thread that hands them over
// fills the next one.
//
// The writes go through the file system given, in the order the buffers
// came, each retried as writeAll retries. Once one has failed nothing more
// is written, and every later call says so, so the caller reports the
// failure at its next hand-over or at the end.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "data_writer.h"
#include "file_system.h"

namespace zemlo {

class BackgroundWrites {
 public:
  // Writes to fd, which must stay open while this lives, through files.
  BackgroundWrites(FileSystem& files, int fd, size_t bufferSize);
  // Waits for the write in progress and ends the thread.
  ~BackgroundWrites();
  BackgroundWrites(const BackgroundWrites&) = delete;
  BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  // Waits until the buffer handed over before is written, then takes the
  // bytes, leaving `bytes` empty with room for as many. False, taking
  // nothing, once a write has failed.
  bool write(DataWriter& bytes);
  // Waits until every buffer handed over is written. False iff a write
  // failed.
  bool finish();

 private:
  void run();

  FileSystem& files_;
  const int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  DataWriter pending_;  // the bytes being written, or room for the next
  bool hasPending_ = false;
  bool failed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zemlo
