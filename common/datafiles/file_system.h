// The file operations the data-file code changes files with.
//
// Every rewrite, append, copy, rename and removal of a data file goes
// through fileSystem(): the real one over POSIX, unless a test has put
// another in its place for a while (FileSystemOverride), such as one that
// fails a chosen write the way a full disk does. Reads go to the files
// directly. Each operation answers as its system call does: the result, or
// -1 with errno set.
//
// writeError is the one place where a failed change of a file becomes the
// program's runtime error.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/base/runtime_error.h"

namespace zemlo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // As open(2); the mode counts only where flags hold O_CREAT.
  virtual int open(const std::filesystem::path& path, int flags, mode_t mode = 0644) = 0;
  virtual ssize_t write(int fd, const void* bytes, size_t count) = 0;
  // Writes the file's bytes (or a folder's entries) out to the disk: fsync(2).
  virtual int sync(int fd) = 0;
  virtual int truncate(int fd, off_t length) = 0;
  virtual int close(int fd) = 0;
  virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // A second name for a file: link(2).
  virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Removes a file or a link (never what it leads to): unlink(2).
  virtual int remove(const std::filesystem::path& path) = 0;
  virtual int makeFolder(const std::filesystem::path& path) = 0;
  // Removes an empty folder: rmdir(2).
  virtual int removeFolder(const std::filesystem::path& path) = 0;
  // The names in a folder, without "." and "..", in no set order. A link
  // is not followed: a folder's name only.
  virtual int list(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;
};

// The file system in use.
FileSystem& fileSystem();
// The real one, over POSIX, whatever is in use.
FileSystem& realFileSystem();

// Puts a file system in place of the one in use while it lives.
class FileSystemOverride {
 public:
  explicit FileSystemOverride(FileSystem& replacement);
  ~FileSystemOverride();
  FileSystemOverride(const FileSystemOverride&) = delete;
  FileSystemOverride& operator=(const FileSystemOverride&) = delete;

 private:
  FileSystem* previous_;
};

// RuntimeError(101) naming the file (its last part), with the reason in
// words when one is given.
RuntimeError writeError(const std::filesystem::path& path, const std::string& reason = "");

// Writes all bytes, retrying short writes and interruptions. False when a
// write failed or wrote nothing; errno then says why.
bool writeAll(int fd, std::string_view bytes);
// As writeAll, through the file system given: a thread other than the one
// that may change fileSystem() writes through the one it was handed.
bool writeAll(FileSystem& files, int fd, std::string_view bytes);

// Adds all bytes to the end of a file open for appending. When that fails
// part way (a disk that fills), the file is cut back to its old length, so
// it never holds a part of them that the next append would be glued onto.
// False when it failed; errno then says why.
bool appendAll(int fd, std::string_view bytes);

// Makes the creations, renames and removals in a folder durable. Not all
// file systems can sync a folder, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder);

// Removes the file, or the folder with everything in it; links are removed,
// never followed. True iff nothing has the name afterwards.
bool removeAll(const std::filesystem::path& path);

}  // namespace zemlo
