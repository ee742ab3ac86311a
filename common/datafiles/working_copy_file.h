// WorkingCopyFile: PRICELST.$$$ written piece by piece as the start-up
// build makes it, so that the copy is never held in memory whole.
//
// The bytes go to a temporary file in the same directory, which replaces
// the old copy by a rename when all is written: a build that stops part
// way (an unreadable stock count) leaves the old copy as it was. The copy
// is not synced to disk: it is made again from PRICELST.EVC at every start
// of the register, and RECORD's appends to it are synced as they are made.
#pragma once

#include <filesystem>
#include <string_view>

namespace zemlo {

class WorkingCopyFile {
 public:
  WorkingCopyFile() = default;
  ~WorkingCopyFile();  // removes the temporary file unless committed
  WorkingCopyFile(const WorkingCopyFile&) = delete;
  WorkingCopyFile& operator=(const WorkingCopyFile&) = delete;

  // Creates the temporary file for path. Returns false when it cannot be
  // created; the old file is then left alone.
  bool create(const std::filesystem::path& path);
  // Throws RuntimeError(101) when the bytes cannot all be written.
  void write(std::string_view bytes);
  // The temporary file's descriptor, open until commit.
  int fd() const { return fd_; }
  // Renames the temporary file over path. Throws RuntimeError(101) on failure.
  void commit();

 private:
  [[noreturn]] void fail();

  std::filesystem::path path_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

}  // namespace zemlo
