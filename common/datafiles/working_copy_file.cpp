#include "working_copy_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/base/runtime_error.h"

namespace zemlo {

WorkingCopyFile::~WorkingCopyFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
}

bool WorkingCopyFile::create(const std::filesystem::path& path) {
  path_ = path;
  temp_ = path;
  temp_ += ".tmp~";
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void WorkingCopyFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail();
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void WorkingCopyFile::commit() {
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  // The old copy goes first: renamed over it, the new copy would be
  // written out to disk at once (the file system guards replaced files so),
  // and the register's next synced write would wait for all of it.
  ::unlink(path_.c_str());
  if (!closed || ::rename(temp_.c_str(), path_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    throw RuntimeError(RuntimeError::kWriteFailed, path_.filename().string(), 0);
  }
}

void WorkingCopyFile::fail() {
  ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  throw RuntimeError(RuntimeError::kWriteFailed, path_.filename().string(), 0);
}

}  // namespace zemlo
