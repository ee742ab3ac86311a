/*
 * Closes, moves and writes to descriptors, and sorts or opens paths by name. The destructor and
 * move assignment both close through reset, and a moved-from object holds -1, so no descriptor is
 * closed twice by a move. writeAll loops over write and, when the device is full, calls
 * waitBeforeRetry until a steady-clock deadline passes.
 */
#include "file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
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
  // The old descriptor is closed first, so a caller must not pass the number already held.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

namespace {

constexpr int kRetryMs = 10;

int64_t millisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits a little for a device that took nothing. Some drivers (the
// parallel port's) cannot be polled and always claim to be writable, so a
// short sleep, not poll alone, keeps the retries off the processor.
void waitBeforeRetry(int fd, int64_t leftMs) {
  const int ms = static_cast<int>(std::min<int64_t>(leftMs, kRetryMs));
  pollfd request{fd, POLLOUT, 0};
  // A positive result can come at once, without any wait, so a second poll with no descriptors
  // does the sleeping. On zero the time has already passed.
  if (::poll(&request, 1, ms) > 0) ::poll(nullptr, 0, ms);
}

}  // namespace

bool FileDescriptor::writeAll(std::string_view bytes, int timeoutMs) const {
  if (fd_ < 0) return false;
  int64_t deadline = millisecondsNow() + timeoutMs;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      // The limit is on a stall, not on the whole write: with 2000 ms allowed, bytes taken at 1500
      // move the deadline to 3500.
      deadline = millisecondsNow() + timeoutMs;  // the device is moving
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int64_t left = deadline - millisecondsNow();
      if (left <= 0) {
        errno = ETIMEDOUT;
        return false;
      }
      waitBeforeRetry(fd_, left);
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
    // O_CLOEXEC keeps child programs from inheriting the descriptor, and O_NOCTTY keeps a terminal
    // opened here from becoming the controlling one.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

}  // namespace zemlo
