#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "data_file_read.h"
#include "runtime_error.h"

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

}  // namespace zemlo
