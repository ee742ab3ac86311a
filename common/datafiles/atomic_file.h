// Whole-file reading, durable rewriting and durable appending.
//
// Data files are small text files in the shop's directory. A file that is
// rewritten goes to a temporary name in the same directory, is synced and
// renamed over the old one, so a crash leaves either the old or the new
// file, never a half-written one. Appends are synced before they return,
// and one that stops part way is cut back. A failed write throws
// RuntimeError(101) naming the file. Every change goes through
// fileSystem() (file_system.h).
//
// A data file that is a symbolic link is written through the link: the
// link stays and its target gets the new contents. A link that leads
// nowhere and a directory in a data file's place are refused with
// RuntimeError(101) saying so, instead of creating a file somewhere else
// or failing without a reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data_writer.h"
#include "file_system.h"

namespace zemlo {

class BackgroundWrites;

// The whole file, or nothing when it does not exist or cannot be read.
// Where a file that cannot be read must not pass for a missing one, use
// readDataFile (data_file_read.h).
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces the file with the bytes: temporary file, fsync, rename, and a
// sync of the directory. The file keeps its permission bits; a temporary
// file left by an earlier save that was killed is replaced.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// As writeFileAtomically, but returns false, leaving the old file alone,
// when the temporary file cannot be created; later failures still throw.
bool writeFileAtomicallyIfCreatable(const std::filesystem::path& path, std::string_view bytes);

// Opens the file for appending (creating it when missing), writes the
// bytes, fsyncs and closes it.
void appendToFile(const std::filesystem::path& path, std::string_view bytes);

// Opens the file for appending, creating it empty when missing, and closes
// it again. Returns true iff that worked; false also where canBeWritten is
// false.
bool openForAppending(const std::filesystem::path& path);

// True iff the name is free or stands for a file (directly or through
// links) that a write can replace or append to: no directory and no link
// that leads nowhere.
bool canBeWritten(const std::filesystem::path& path);

// The file a data-file name stands for: the name itself, or where its
// symbolic links lead, so that a rewrite replaces the link's target and
// keeps the link. Throws RuntimeError(101) with the reason for a link that
// leads nowhere and for a directory, which no data file can replace.
std::filesystem::path writableTarget(const std::filesystem::path& path);

// Deletes the file when it exists. Returns true iff it is gone afterwards.
bool removeFile(const std::filesystem::path& path);

// Copies the file to the new name as writeFileAtomically would write its
// bytes, block by block. Returns false, writing nothing, when no file has
// the name; a file that is there but cannot be read throws its readError
// (data_file_read.h).
bool copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// A rewrite too long to hold in memory, as writeFileAtomically makes it:
// the bytes go to the temporary file through one buffer, written out each
// time it fills; commit() syncs the file and renames it over the old one.
// Destroyed uncommitted, it removes the temporary file and leaves the old
// one as it was. A failed write throws RuntimeError(101) naming the file.
//
// Inside overlapped(), a file that has grown past kOverlapFrom has each
// full buffer written on a thread of its own while the next one is
// filled, so the filling waits for the disk only where a write takes
// longer than filling a buffer; a smaller file is written in step, as
// outside it.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(const std::filesystem::path& path, size_t bufferSize = size_t(256) << 10);
  // As the constructor, but nothing (and no error) when the temporary file
  // cannot be created, as writeFileAtomicallyIfCreatable.
  static std::unique_ptr<AtomicFileWriter> openIfCreatable(const std::filesystem::path& path);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The buffer to add bytes to; call flushIfFull() after each line.
  DataWriter& out() { return out_; }
  void flushIfFull() {
    if (out_.bytes().size() >= bufferSize_) flush();
  }
  // Adds the bytes as out().text() and flushIfFull() would. Once the
  // writes have moved to their own thread (see overlapped()), a whole
  // buffer is handed to it as it is, with no copy; bytes is left empty,
  // with room for as many (perhaps in a buffer written before).
  void add(DataWriter& bytes);
  // Adds the bytes of an open file, from its position to its end. Returns
  // false, errno saying why, when reading it failed.
  bool copyFrom(int fd);
  void commit();

  // Runs fill(), which adds the bytes through out() and flushIfFull(),
  // with the writes of a long file overlapped with the filling. Whatever
  // fill throws gives way to a failed write of the bytes added before it:
  // that write's error is thrown instead, as a write made in step would
  // have stopped the filling first. The writes go through the file system
  // in use when fill starts, which fill must not change.
  template <typename Fill>
  void overlapped(Fill&& fill) {
    startOverlap();
    try {
      fill();
    } catch (...) {
      endOverlap();
      throw;
    }
    endOverlap();
  }

  // The bytes written in step before the writes move to their own thread.
  static constexpr uint64_t kOverlapFrom = uint64_t(1) << 20;

 private:
  struct IfCreatable {};
  AtomicFileWriter(const std::filesystem::path& path, size_t bufferSize, IfCreatable);
  void flush();
  void startOverlap();
  // Starts the thread the writes go on to.
  void startBackground();
  // Waits for the writes on their thread and ends it; throws the write
  // error when one of them failed.
  void endOverlap();

  std::filesystem::path path_, target_, temp_;
  int fd_ = -1;
  size_t bufferSize_;
  DataWriter out_;
  uint64_t written_ = 0;  // bytes handed to the file so far
  FileSystem* overlapFiles_ = nullptr;  // inside overlapped(): the file system to write through
  std::unique_ptr<BackgroundWrites> background_;
};

}  // namespace zemlo
