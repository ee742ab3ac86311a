/*
 * Calls go on to the real file system unless failsNow, which counts them by kind, picks this one
 * and sets errno. Descriptors carry state between calls: open notes folders for sync, and a short
 * write marks its file for the next write to fail. close drops both marks, as the system reuses
 * descriptor numbers.
 */
#include "failing_file_system.h"

#include <fcntl.h>

#include <cerrno>

namespace zemlo {

void FailingFileSystem::failAt(FileOperation operation, int n, int systemError) {
  operation_ = operation;
  failAt_ = n;
  error_ = systemError;
  failed_ = false;
  counts_.clear();
}

int FailingFileSystem::count(FileOperation operation) const {
  const auto found = counts_.find(operation);
  return found == counts_.end() ? 0 : found->second;
}

bool FailingFileSystem::failsNow(FileOperation operation) {
  const int n = ++counts_[operation];
  if (operation != operation_ || n != failAt_) return false;
  failed_ = true;
  errno = error_;
  return true;
}

int FailingFileSystem::open(const std::filesystem::path& path, int flags, mode_t mode) {
  const int fd = real_.open(path, flags, mode);
  if (fd >= 0 && (flags & O_DIRECTORY)) folders_.insert(fd);
  return fd;
}

ssize_t FailingFileSystem::write(int fd, const void* bytes, size_t count) {
  // This follow-up failure happens once and comes before failsNow, so it is not counted.
  if (diskFull_.erase(fd)) {
    errno = ENOSPC;
    return -1;
  }
  if (!failsNow(FileOperation::kWrite)) return real_.write(fd, bytes, count);
  // Under two bytes there is no half to write, so the call fails at once; of 9 bytes, 4 are passed
  // on.
  if (error_ != ENOSPC || count < 2) return -1;
  diskFull_.insert(fd);
  return real_.write(fd, bytes, count / 2);
}

int FailingFileSystem::sync(int fd) {
  if (folders_.count(fd)) return real_.sync(fd);
  return failsNow(FileOperation::kSync) ? -1 : real_.sync(fd);
}

int FailingFileSystem::close(int fd) {
  folders_.erase(fd);
  diskFull_.erase(fd);
  return real_.close(fd);
}

int FailingFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return failsNow(FileOperation::kRename) ? -1 : real_.rename(from, to);
}

}  // namespace zemlo
