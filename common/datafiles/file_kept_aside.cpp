/*
 * The constructor records the target's identity and length and links a second name to it;
 * putBack() uses these to tell an append from a replacement.
 */
#include "file_kept_aside.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "atomic_file.h"
#include "file_system.h"

namespace zemlo {

FileKeptAside::FileKeptAside(const std::filesystem::path& path)
    : target_(writableTarget(path)), kept_(target_.string() + ".kept~") {
  // link() fails when the new name already exists.
  fileSystem().remove(kept_);  // one left by a run that was killed
  struct stat info {};
  existed_ = ::stat(target_.c_str(), &info) == 0;
  if (!existed_) return;
  device_ = info.st_dev;
  inode_ = info.st_ino;
  length_ = info.st_size;
  linked_ = fileSystem().link(target_, kept_) == 0;
}

FileKeptAside::~FileKeptAside() {
  if (linked_) fileSystem().remove(kept_);
}

void FileKeptAside::putBack() {
  if (!existed_) {
    fileSystem().remove(target_);
    return;
  }
  struct stat info {};
  // An append keeps the device and inode, while a file renamed into place brings another inode.
  const bool sameFile = ::stat(target_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
  if (sameFile) {
    const int fd = fileSystem().open(target_, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (fileSystem().truncate(fd, length_) == 0) fileSystem().sync(fd);
    fileSystem().close(fd);
  } else if (linked_ && fileSystem().rename(kept_, target_) == 0) {
    // The rename used up the second name, so the destructor has nothing to remove.
    linked_ = false;
  }
}

}  // namespace zemlo
