#include "working_copy_file.h"

#include <fcntl.h>

#include <cerrno>

#include "common/base/runtime_error.h"
#include "file_system.h"

namespace zemlo {

WorkingCopyFile::~WorkingCopyFile() {
  if (fd_ < 0) return;
  fileSystem().close(fd_);
  fileSystem().remove(temp_);
}

bool WorkingCopyFile::create(const std::filesystem::path& path) {
  path_ = path;
  temp_ = path;
  temp_ += ".tmp~";
  fd_ = fileSystem().open(temp_, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void WorkingCopyFile::write(std::string_view bytes) {
  if (!writeAll(fd_, bytes)) fail();
}

void WorkingCopyFile::commit() {
  FileSystem& files = fileSystem();
  const bool closed = files.close(fd_) == 0;
  fd_ = -1;
  // The old copy goes first: renamed over it, the new copy would be
  // written out to disk at once (the file system guards replaced files so),
  // and the register's next synced write would wait for all of it.
  files.remove(path_);
  if (!closed || files.rename(temp_, path_) != 0) {
    files.remove(temp_);
    throw writeError(path_);
  }
}

void WorkingCopyFile::fail() {
  fileSystem().close(fd_);
  fd_ = -1;
  fileSystem().remove(temp_);
  throw writeError(path_);
}

}  // namespace zemlo
