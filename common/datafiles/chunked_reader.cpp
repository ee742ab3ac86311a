/*
 * Reads a descriptor into one growing buffer and lets a DataReader parse the bytes held there. The
 * constructors over a descriptor read the first chunk at once; later ones come through readMore,
 * called by atEnd and by the header's next when a parse reached the end of the bytes. Each refill
 * moves the unparsed bytes to the front and replaces the reader, so views into the earlier bytes
 * no longer hold.
 */
#include "chunked_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zemlo {

bool ReadOnlyFile::open(const std::filesystem::path& path) {
  close();
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  openError_ = isOpen() ? 0 : errno;
  return isOpen();
}

void ReadOnlyFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint64_t ReadOnlyFile::size() const {
  struct stat info {};
  return fd_ >= 0 && ::fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// exhausted_ keeps its default of true here, so readMore is never called and the buffer stays
// unallocated.
ChunkedReader::ChunkedReader(std::string_view bytes, std::string fileName)
    : fileName_(std::move(fileName)), reader_(bytes, fileName_) {}

ChunkedReader::ChunkedReader(int fd, std::string fileName, size_t chunkSize)
    : ChunkedReader(fd, std::move(fileName), BytesSeen(), chunkSize) {}

ChunkedReader::ChunkedReader(int fd, std::string fileName, BytesSeen seen, size_t chunkSize)
    : fd_(fd), chunkSize_(chunkSize), seen_(std::move(seen)), fileName_(std::move(fileName)), reader_({}, fileName_),
      exhausted_(false) {
  readMore(0, 1);
}

ChunkedReader::ChunkedReader(int fd, uint64_t offset, std::string fileName, size_t chunkSize)
    : ChunkedReader(fd, offset, UINT64_MAX, std::move(fileName), chunkSize) {}

ChunkedReader::ChunkedReader(int fd, uint64_t offset, uint64_t end, std::string fileName, size_t chunkSize)
    : fd_(fd), chunkSize_(chunkSize), fileName_(std::move(fileName)), reader_({}, fileName_),
      readOffset_(static_cast<int64_t>(offset)), readEnd_(end), exhausted_(false) {
  readMore(0, 1);
}

bool ChunkedReader::atEnd() {
  while (reader_.atEnd() && !exhausted_) readMore(reader_.position(), reader_.line());
  return reader_.atEnd();
}

void ChunkedReader::readMore(size_t start, long line) {
  // The buffer is not cleared when it is reused or grown: only the bytes
  // read are ever looked at.
  const size_t kept = used_ - start;
  // The reader restarts at 0 below, so consumed() stays right only if the dropped bytes are
  // counted here.
  dropped_ += start;
  // With 256 KiB chunks and 100 KiB kept, 356 KiB are needed, so a 256 KiB buffer grows to 512
  // KiB.
  if (capacity_ < kept + chunkSize_) {
    capacity_ = std::max(2 * capacity_, kept + chunkSize_);
    std::unique_ptr<char[]> grown(new char[capacity_]);
    if (kept > 0) std::memcpy(grown.get(), buffer_.get() + start, kept);
    buffer_ = std::move(grown);
  } else if (kept > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start, kept);
  }
  used_ = kept;
  // One read may return less than asked, so reading goes on until the buffer is full or the bytes
  // end.
  while (used_ < capacity_) {
    const size_t room = capacity_ - used_;
    // At readEnd_ the count becomes 0, so pread returns 0 and the range ends like a file.
    ssize_t n = readOffset_ < 0 ? ::read(fd_, buffer_.get() + used_, room)
                                : ::pread(fd_, buffer_.get() + used_,
                                          std::min<uint64_t>(room, readEnd_ - static_cast<uint64_t>(readOffset_)),
                                          readOffset_);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0 && readOffset_ >= 0) readOffset_ += n;
    if (n <= 0) {
      exhausted_ = true;
      failed_ = n < 0;
      if (failed_) readError_ = errno;
      break;
    }
    used_ += static_cast<size_t>(n);
  }
  // The kept bytes were passed on by an earlier call, so only the new ones go out.
  if (seen_) seen_(std::string_view(buffer_.get() + kept, used_ - kept));
  reader_ = DataReader(std::string_view(buffer_.get(), used_), fileName_);
  reader_.resumeAt(0, line);
  // Past an end-of-file mark nothing is read, so nothing more is needed.
  if (reader_.end() < used_) exhausted_ = true;
}

}  // namespace zemlo
