// A file system for tests that fails one chosen operation as a full disk
// or a failing disk would, and otherwise passes every call on to the real
// file system (on the test's own folder).
//
// With a fault set, the n-th write, sync or rename (counted from 1, each
// kind on its own) fails with the given error number. A write failing with
// ENOSPC writes half of its bytes first and reports that short count, as a
// disk that fills part way does; the caller's next write to the file then
// fails. Syncs of folders are not counted: they are made only where they
// can, and their failure is no failure of the write.
#pragma once

#include <map>
#include <set>

#include "common/datafiles/file_system.h"

namespace zemlo {

enum class FileOperation { kWrite, kSync, kRename };

class FailingFileSystem : public FileSystem {
 public:
  // Fails the n-th operation of the kind with the error number.
  void failAt(FileOperation operation, int n, int systemError);
  // How many operations of the kind were asked for so far.
  int count(FileOperation operation) const;
  // True once the chosen operation has failed.
  bool failed() const { return failed_; }

  int open(const std::filesystem::path& path, int flags, mode_t mode) override;
  ssize_t write(int fd, const void* bytes, size_t count) override;
  int sync(int fd) override;
  int truncate(int fd, off_t length) override { return real_.truncate(fd, length); }
  int close(int fd) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return real_.link(from, to);
  }
  int remove(const std::filesystem::path& path) override { return real_.remove(path); }
  int makeFolder(const std::filesystem::path& path) override { return real_.makeFolder(path); }
  int removeFolder(const std::filesystem::path& path) override { return real_.removeFolder(path); }
  int list(const std::filesystem::path& folder, std::vector<std::string>& names) override {
    return real_.list(folder, names);
  }

 private:
  // True iff this call is the one to fail; sets errno then.
  bool failsNow(FileOperation operation);

  FileSystem& real_ = realFileSystem();
  std::map<FileOperation, int> counts_;
  FileOperation operation_ = FileOperation::kWrite;
  int failAt_ = 0;
  int error_ = 0;
  bool failed_ = false;
  std::set<int> folders_;   // descriptors of open folders
  std::set<int> diskFull_;  // files whose next write fails: the disk filled
};

}  // namespace zemlo
