#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data_file_read.h"
#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void failWrite(const fs::path& path, const std::string& reason = "") {
  throw RuntimeError(RuntimeError::kWriteFailed, path.filename().string(), 0, reason);
}

// Gives the new file the permission bits of the file it replaces, if any.
bool keepMode(int fd, const fs::path& replaced) {
  struct stat info {};
  if (::stat(replaced.c_str(), &info) != 0) return true;
  return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// Writes all bytes to fd, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes a rename in the directory durable; failure here is not fatal.
void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path writableTarget(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return path;  // a new file, or the open says why
  fs::path target = path;
  if (S_ISLNK(info.st_mode)) {
    std::error_code error;
    target = fs::canonical(path, error);
    if (error || ::stat(target.c_str(), &info) != 0)
      failWrite(path, "it is a link to " + fs::read_symlink(path, error).string() + ", which does not exist");
  }
  if (S_ISDIR(info.st_mode)) failWrite(path, "it is a directory, not a file");
  return target;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  try {
    return readDataFile(path);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  if (!writeFileAtomicallyIfCreatable(path, bytes)) failWrite(path);
}

// The temporary file is made afresh: one left by a save that was killed is
// removed first, and the new one is never opened through a link planted in
// its place.
bool writeFileAtomicallyIfCreatable(const std::filesystem::path& path, std::string_view bytes) {
  const fs::path target = writableTarget(path);
  fs::path temp = target;
  temp += ".tmp~";
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = keepMode(fd, target) && writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    failWrite(path);
  }
  syncDirectory(target.parent_path());
  return true;
}

void appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(writableTarget(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) failWrite(path);
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) failWrite(path);
}

bool openForAppending(const std::filesystem::path& path) {
  if (!canBeWritten(path)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool canBeWritten(const std::filesystem::path& path) {
  try {
    writableTarget(path);
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

bool removeFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return !std::filesystem::exists(path, ec);
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, size_t bufferSize)
    : AtomicFileWriter(path, bufferSize, IfCreatable()) {
  if (fd_ < 0) failWrite(path_);
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path, size_t bufferSize, IfCreatable)
    : path_(path), target_(writableTarget(path)), bufferSize_(bufferSize) {
  temp_ = target_;
  temp_ += ".tmp~";
  ::unlink(temp_.c_str());
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ >= 0 && !keepMode(fd_, target_)) failWrite(path_);
  out_.reserve(bufferSize_ + 256);
}

std::unique_ptr<AtomicFileWriter> AtomicFileWriter::openIfCreatable(const std::filesystem::path& path) {
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(path, size_t(256) << 10, IfCreatable()));
  if (writer->fd_ < 0) writer.reset();
  return writer;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
}

void AtomicFileWriter::flush() {
  if (!writeAll(fd_, out_.bytes())) failWrite(path_);
  out_.clear();
}

void AtomicFileWriter::commit() {
  flush();
  bool ok = ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (!ok || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    failWrite(path_);
  }
  syncDirectory(target_.parent_path());
}

bool copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
  int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return false;
  if (fd < 0) throw readError(from.filename().string(), errno);
  AtomicFileWriter copy(to);
  const bool ok = copy.copyFrom(fd);
  const int error = errno;
  ::close(fd);
  if (!ok) throw readError(from.filename().string(), error);
  copy.commit();
  return true;
}

bool AtomicFileWriter::copyFrom(int fd) {
  constexpr size_t kBlock = size_t(256) << 10;
  std::string block(kBlock, '\0');
  for (;;) {
    ssize_t n = ::read(fd, block.data(), kBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    out_.text(std::string_view(block.data(), size_t(n)));
    flushIfFull();
  }
}

}  // namespace zemlo
