#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "background_writes.h"
#include "data_file_read.h"
#include "common/base/runtime_error.h"
#include "file_system.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void failWrite(const fs::path& path, const std::string& reason = "") {
  throw writeError(path, reason);
}

// Gives the new file the permission bits of the file it replaces, if any.
bool keepMode(int fd, const fs::path& replaced) {
  struct stat info {};
  if (::stat(replaced.c_str(), &info) != 0) return true;
  return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// Creates the temporary file afresh: one left by a save that was killed is
// removed first, and the new one is never opened through a link planted in
// its place.
int createTemporary(const fs::path& temp) {
  fileSystem().remove(temp);
  return fileSystem().open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Syncs and closes the temporary file and renames it over the target.
// Throws writeError, the temporary file removed and the old file left as
// it was, when any of it fails.
void syncAndRename(int fd, const fs::path& temp, const fs::path& target, const fs::path& path, bool ok) {
  FileSystem& files = fileSystem();
  ok = ok && files.sync(fd) == 0;
  ok = files.close(fd) == 0 && ok;
  if (!ok || files.rename(temp, target) != 0) {
    files.remove(temp);
    failWrite(path);
  }
  syncFolder(target.parent_path());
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

bool writeFileAtomicallyIfCreatable(const std::filesystem::path& path, std::string_view bytes) {
  const fs::path target = writableTarget(path);
  fs::path temp = target;
  temp += ".tmp~";
  const int fd = createTemporary(temp);
  if (fd < 0) return false;
  syncAndRename(fd, temp, target, path, keepMode(fd, target) && writeAll(fd, bytes));
  return true;
}

void appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  FileSystem& files = fileSystem();
  const int fd = files.open(writableTarget(path), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) failWrite(path);
  const bool ok = appendAll(fd, bytes) && files.sync(fd) == 0;
  if (files.close(fd) != 0 || !ok) failWrite(path);
}

bool openForAppending(const std::filesystem::path& path) {
  if (!canBeWritten(path)) return false;
  const int fd = fileSystem().open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  fileSystem().close(fd);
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
  // An empty folder in the file's place goes too.
  if (fileSystem().remove(path) != 0 && errno == EISDIR) fileSystem().removeFolder(path);
  std::error_code ec;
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
  fd_ = createTemporary(temp_);
  if (fd_ >= 0 && !keepMode(fd_, target_)) {
    // No destructor runs for an object whose constructor throws.
    fileSystem().close(fd_);
    fileSystem().remove(temp_);
    failWrite(path_);
  }
  out_.reserve(bufferSize_ + 256);
}

std::unique_ptr<AtomicFileWriter> AtomicFileWriter::openIfCreatable(const std::filesystem::path& path) {
  std::unique_ptr<AtomicFileWriter> writer(new AtomicFileWriter(path, size_t(256) << 10, IfCreatable()));
  if (writer->fd_ < 0) writer.reset();
  return writer;
}

AtomicFileWriter::~AtomicFileWriter() {
  background_.reset();  // the file stays open until its last write is done
  if (fd_ < 0) return;
  fileSystem().close(fd_);
  fileSystem().remove(temp_);
}

void AtomicFileWriter::flush() {
  const size_t size = out_.bytes().size();
  if (overlapFiles_ && !background_ && written_ + size > kOverlapFrom) startBackground();
  if (!(background_ ? background_->write(out_) : writeAll(fd_, out_.bytes()))) failWrite(path_);
  written_ += size;
  out_.clear();
}

void AtomicFileWriter::add(DataWriter& bytes) {
  const size_t size = bytes.bytes().size();
  if (background_ && out_.bytes().empty()) {
    if (size == 0) return;
    if (!background_->write(bytes)) failWrite(path_);
    written_ += size;
    return;
  }
  out_.text(bytes.bytes());
  bytes.clear();
  flushIfFull();
}

void AtomicFileWriter::startOverlap() { overlapFiles_ = &fileSystem(); }

void AtomicFileWriter::startBackground() {
  try {
    background_ = std::make_unique<BackgroundWrites>(*overlapFiles_, fd_, bufferSize_ + 256);
  } catch (const std::system_error&) {
    overlapFiles_ = nullptr;  // no thread to be had: the writes stay in step
  }
}

void AtomicFileWriter::endOverlap() {
  overlapFiles_ = nullptr;
  if (!background_) return;
  const bool ok = background_->finish();
  background_.reset();
  if (!ok) failWrite(path_);
}

void AtomicFileWriter::commit() {
  flush();
  endOverlap();
  const int fd = fd_;
  fd_ = -1;
  syncAndRename(fd, temp_, target_, path_, true);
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
  // The bytes go on to the writer's buffer: a small block is enough.
  // Left uninitialised, only the bytes read are ever looked at.
  constexpr size_t kBlock = size_t(64) << 10;
  std::unique_ptr<char[]> block(new char[kBlock]);
  int readFailure = 0;
  overlapped([&] {
    for (;;) {
      const ssize_t n = ::read(fd, block.get(), kBlock);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) readFailure = errno;
      if (n <= 0) return;
      out_.text(std::string_view(block.get(), size_t(n)));
      flushIfFull();
    }
  });
  errno = readFailure;
  return readFailure == 0;
}

}  // namespace zemlo
