#include "data_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zemlo {
namespace {

// An open descriptor, closed when the object goes.
class OpenFile {
 public:
  explicit OpenFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Opens the file; false when it is not there. Throws readError when it is
// there and cannot be opened.
bool opened(const OpenFile& file, const std::filesystem::path& path) {
  if (file.fd() >= 0) return true;
  if (errno == ENOENT) return false;
  throw readError(path.filename().string(), errno);
}

// Reads up to size bytes into buffer, retrying interruptions. Throws
// readError when the read fails; 0 at the end of the file.
size_t readSome(int fd, char* buffer, size_t size, const std::filesystem::path& path) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) throw readError(path.filename().string(), errno);
  }
}

}  // namespace

RuntimeError readError(const std::string& fileName, int systemError) {
  switch (systemError) {
    case EISDIR:
      return RuntimeError(RuntimeError::kReadFailed, fileName, 0, "it is a directory, not a file");
    case EACCES:
    case EPERM:
      return RuntimeError(RuntimeError::kAccessDenied, fileName, 0, "there is no permission to read it");
    default:
      return RuntimeError(RuntimeError::kReadFailed, fileName, 0,
                          std::string("it cannot be read (") + std::strerror(systemError) + ")");
  }
}

std::optional<std::string> readDataFile(const std::filesystem::path& path) {
  OpenFile file(path);
  if (!opened(file, path)) return std::nullopt;
  struct stat info {};
  const bool sized = ::fstat(file.fd(), &info) == 0 && info.st_size > 0;
  // Read straight into the string; a file that grows meanwhile is read on.
  std::string bytes(sized ? static_cast<size_t>(info.st_size) + 1 : 4096, '\0');
  size_t used = 0;
  while (size_t n = readSome(file.fd(), bytes.data() + used, bytes.size() - used, path)) {
    used += n;
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
  }
  bytes.resize(used);
  return bytes;
}

bool dataFileReadable(const std::filesystem::path& path) {
  OpenFile file(path);
  if (!opened(file, path)) return false;
  char buffer[64 << 10];
  while (readSome(file.fd(), buffer, sizeof buffer, path) > 0) {
  }
  return true;
}

bool openDataFile(ReadOnlyFile& file, const std::filesystem::path& path) {
  if (file.open(path)) return true;
  if (file.openError() == ENOENT) return false;
  throw readError(path.filename().string(), file.openError());
}

void throwIfUnread(const DataLines& lines) {
  if (lines.failed()) throw readError(lines.fileName(), lines.readError());
}

}  // namespace zemlo
