#include "file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zemlo {

FileDescriptor::~FileDescriptor() { reset(); }

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) reset(std::exchange(other.fd_, -1));
  return *this;
}

void FileDescriptor::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

// Waits until the descriptor takes more bytes. Returns false on time-out.
bool waitWritable(int fd, int timeoutMs) {
  pollfd request{fd, POLLOUT, 0};
  for (;;) {
    int ready = ::poll(&request, 1, timeoutMs);
    if (ready > 0) return (request.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    if (ready == 0 || errno != EINTR) return false;
  }
}

}  // namespace

bool FileDescriptor::writeAll(std::string_view bytes, int timeoutMs) const {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitWritable(fd_, timeoutMs)) return false;
    } else {
      return false;
    }
  }
  return true;
}

PathKind pathKind(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? PathKind::Missing : PathKind::Other;
  if (S_ISCHR(info.st_mode)) return PathKind::CharacterDevice;
  if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
  return PathKind::Other;
}

bool isDevicePath(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

int openForAppending(const std::string& path) {
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace zemlo
