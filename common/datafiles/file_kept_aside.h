// A data file kept as it is while other files are changed with it, so that
// a write that fails part way can put it back and leave the files in step.
#pragma once
#include <sys/types.h>

#include <filesystem>

namespace zemlo {

// Notes the file's length and keeps its bytes under a second name (a hard
// link, which costs nothing). putBack() makes the file as it was: lines
// appended in place are cut off, a file replaced by a rewrite gets its old
// bytes back from the second name, and a file that was not there goes.
// The second name goes with the object.
class FileKeptAside {
 public:
  explicit FileKeptAside(const std::filesystem::path& path);
  ~FileKeptAside();
  FileKeptAside(const FileKeptAside&) = delete;
  FileKeptAside& operator=(const FileKeptAside&) = delete;

  void putBack();

 private:
  std::filesystem::path target_, kept_;
  bool existed_ = false;
  bool linked_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t length_ = 0;
};

}  // namespace zemlo
