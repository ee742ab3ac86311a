// FileDescriptor: an owned POSIX file descriptor for the device backends.
//
// The printer and serial-port backends keep their device or file open for
// the whole run; this class closes it when they go. writeAll sends every
// byte, retrying after interruptions and, on a non-blocking descriptor,
// waiting a bounded time for the device to take more.
#pragma once

#include <string>
#include <string_view>

namespace zemlo {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;

  bool isOpen() const { return fd_ >= 0; }
  int get() const { return fd_; }
  void reset(int fd = -1);

  // Writes all bytes. Returns true iff every byte was written; a
  // non-blocking device that takes nothing for timeoutMs counts as a failed
  // write, with errno set to ETIMEDOUT.
  bool writeAll(std::string_view bytes, int timeoutMs = 2000) const;

 private:
  int fd_ = -1;
};

// What a name in the file system is, as the device backends tell it apart.
enum class PathKind { Missing, CharacterDevice, RegularFile, Other };
PathKind pathKind(const std::string& path);

// True iff the path lies in /dev, where a missing device is absent and must
// not be replaced by a newly created regular file.
bool isDevicePath(const std::string& path);

// Opens a file for appending, creating it when missing. Returns -1 on failure.
int openForAppending(const std::string& path);

}  // namespace zemlo
