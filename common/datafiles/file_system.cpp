/*
 * Passes file operations to POSIX through a replaceable object, and builds the whole-file helpers
 * on top of it. The helpers ask fileSystem() for the object in use, except the writeAll that is
 * handed one. They rely on errno as the failed call left it, so cleanup after a failure must save
 * and restore it.
 */
#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zemlo {
namespace {

class PosixFileSystem : public FileSystem {
 public:
  int open(const std::filesystem::path& path, int flags, mode_t mode) override {
    return ::open(path.c_str(), flags, mode);
  }
  ssize_t write(int fd, const void* bytes, size_t count) override { return ::write(fd, bytes, count); }
  int sync(int fd) override { return ::fsync(fd); }
  int truncate(int fd, off_t length) override { return ::ftruncate(fd, length); }
  int close(int fd) override { return ::close(fd); }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::rename(from.c_str(), to.c_str());
  }
  int link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return ::link(from.c_str(), to.c_str());
  }
  int remove(const std::filesystem::path& path) override { return ::unlink(path.c_str()); }
  // The mode less the umask, as for any new folder.
  int makeFolder(const std::filesystem::path& path) override { return ::mkdir(path.c_str(), 0777); }
  int removeFolder(const std::filesystem::path& path) override { return ::rmdir(path.c_str()); }
  int list(const std::filesystem::path& folder, std::vector<std::string>& names) override {
    // O_NOFOLLOW makes a link fail to open here, so removeAll() unlinks it and does not empty the
    // folder it leads to.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
      // The close may change errno, and the caller needs the reason fdopendir failed.
      const int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    names.clear();
    while (const dirent* entry = ::readdir(entries)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(entries);
    return 0;
  }
};

// Null means the real file system is in use.
FileSystem* current = nullptr;

}  // namespace

FileSystem& realFileSystem() {
  static PosixFileSystem real;
  return real;
}

FileSystem& fileSystem() { return current ? *current : realFileSystem(); }

// Remembering the previous pointer lets overrides nest, provided they end in the reverse order of
// their making.
FileSystemOverride::FileSystemOverride(FileSystem& replacement) : previous_(current) { current = &replacement; }

FileSystemOverride::~FileSystemOverride() { current = previous_; }

RuntimeError writeError(const std::filesystem::path& path, const std::string& reason) {
  return RuntimeError(RuntimeError::kWriteFailed, path.filename().string(), 0, reason);
}

bool writeAll(int fd, std::string_view bytes) { return writeAll(fileSystem(), fd, bytes); }

bool writeAll(FileSystem& files, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = files.write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of nothing counts as a failure, or the loop could repeat forever.
    if (n <= 0) return false;
    // After a short write only the rest is tried again: 3 of 10 bytes written leaves 7.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool appendAll(int fd, std::string_view bytes) {
  // The length must be taken before the first write, since it is what the file is cut back to.
  struct stat before {};
  if (::fstat(fd, &before) != 0) return false;
  if (writeAll(fd, bytes)) return true;
  const int error = errno;
  // Only an interrupted truncate is tried again; any other failure ends the loop.
  while (fileSystem().truncate(fd, before.st_size) != 0 && errno == EINTR) {
  }
  errno = error;
  return false;
}

void syncFolder(const std::filesystem::path& folder) {
  FileSystem& files = fileSystem();
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = files.open(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  files.sync(fd);
  files.close(fd);
}

bool removeAll(const std::filesystem::path& path) {
  FileSystem& files = fileSystem();
  std::vector<std::string> names;
  // Listing fails for a plain file or a link, which is then unlinked. Names are collected before
  // anything is removed, so the folder does not change while it is being read.
  if (files.list(path, names) == 0) {
    for (const std::string& name : names) removeAll(path / name);
    files.removeFolder(path);
  } else {
    files.remove(path);
  }
  struct stat info {};
  // Results of the single removals are not looked at; this check decides. lstat sees a link that
  // leads nowhere as still present, and an error other than ENOENT does not count as gone.
  return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

}  // namespace zemlo
