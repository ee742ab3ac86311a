#include "data_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "block_read_ahead.h"
#include "line_ends.h"
#include "line_feeds.h"

namespace zemlo {

DataLines::DataLines(std::string_view bytes, std::string fileName)
    : bytes_(bytes.substr(0, bytes.find(kEndOfFileMark))), fileName_(std::move(fileName)) {}

namespace {

// Room before each block read ahead for the unread end of the block before
// it: a line of up to this length costs no copy of the block.
constexpr size_t kLineRoom = size_t(16) << 10;
// The blocks read ahead: small enough that the two buffers take no more
// room than the one of a walk in step, large enough that a read costs
// little beside the walk over its lines.
constexpr size_t kReadAheadBlock = size_t(128) << 10;

// The bytes from the file's position to its end, or nothing when the
// descriptor is not a plain file.
std::optional<uint64_t> bytesLeft(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return std::nullopt;
  return info.st_size > at ? uint64_t(info.st_size - at) : 0;
}

}  // namespace

DataLines::DataLines(int fd, std::string fileName, size_t blockSize)
    : fileName_(std::move(fileName)), fd_(fd), blockSize_(blockSize), exhausted_(false) {
  const std::optional<uint64_t> left = bytesLeft(fd);
  if (!left) return;
  if (*left >= kReadAheadFrom) {
    try {
      ahead_ = std::make_unique<BlockReadAhead>(fd, std::min(blockSize_, kReadAheadBlock), kLineRoom);
    } catch (const std::system_error&) {
      // No thread to be had: the file is read in step.
    }
  } else {
    // One read takes it all, and the next finds the end.
    blockSize_ = std::min<uint64_t>(blockSize_, *left + 1);
  }
}

DataLines::~DataLines() = default;

size_t DataLines::cutAtMark(const char* bytes, size_t count) {
  // A code 26 ends the file: nothing after it is read.
  const void* mark = std::memchr(bytes, kEndOfFileMark, count);
  if (!mark) return count;
  exhausted_ = true;
  return size_t(static_cast<const char*>(mark) - bytes);
}

// Keeps the unread bytes, moved to the buffer's start, and reads the next
// block after them. Returns false when nothing more came.
bool DataLines::readMore() {
  if (ahead_) return takeBlock();
  const size_t kept = bytes_.size() - pos_;
  if (capacity_ < kept + blockSize_) {
    capacity_ = std::max(2 * capacity_, kept + blockSize_);
    std::unique_ptr<char[]> grown(new char[capacity_]);
    if (kept > 0) std::memcpy(grown.get(), bytes_.data() + pos_, kept);
    buffer_ = std::move(grown);
  } else if (kept > 0) {
    std::memmove(buffer_.get(), bytes_.data() + pos_, kept);
  }
  ssize_t n;
  do n = ::read(fd_, buffer_.get() + kept, capacity_ - kept);
  while (n < 0 && errno == EINTR);
  if (n < 0) {
    failed_ = true;
    readError_ = errno;
  }
  if (n <= 0) exhausted_ = true;
  const size_t got = cutAtMark(buffer_.get() + kept, n > 0 ? size_t(n) : 0);
  bytes_ = std::string_view(buffer_.get(), kept + got);
  pos_ = 0;
  return got > 0;
}

bool DataLines::takeBlock() {
  const std::string_view kept = bytes_.substr(pos_);
  const BlockReadAhead::Block block = ahead_->next();
  pos_ = 0;
  if (block.size == 0) {
    failed_ = block.readError != 0;
    readError_ = block.readError;
    exhausted_ = true;
    ahead_->stop();
    bytes_ = kept;  // still in the buffer it was read into
    return false;
  }
  const size_t got = cutAtMark(block.bytes, block.size);
  const std::optional<size_t> before = heldBlock_;
  if (kept.size() <= kLineRoom) {
    char* start = block.bytes - kept.size();
    if (!kept.empty()) std::memcpy(start, kept.data(), kept.size());
    bytes_ = std::string_view(start, kept.size() + got);
    heldBlock_ = block.buffer;
  } else {
    // A line longer than the room: it goes on in a buffer of its own.
    joinInBuffer(kept, std::string_view(block.bytes, got));
    heldBlock_.reset();
    ahead_->giveBack(block.buffer);
  }
  if (before) ahead_->giveBack(*before);
  if (exhausted_) ahead_->stop();
  return got > 0;
}

void DataLines::joinInBuffer(std::string_view kept, std::string_view block) {
  const size_t size = kept.size() + block.size();
  if (capacity_ < size) {
    capacity_ = std::max(2 * capacity_, size);
    std::unique_ptr<char[]> grown(new char[capacity_]);
    if (!kept.empty()) std::memcpy(grown.get(), kept.data(), kept.size());
    buffer_ = std::move(grown);
  } else if (!kept.empty()) {
    std::memmove(buffer_.get(), kept.data(), kept.size());
  }
  if (!block.empty()) std::memcpy(buffer_.get() + kept.size(), block.data(), block.size());
  bytes_ = std::string_view(buffer_.get(), size);
}

bool DataLines::next() {
  for (;;) {
    if (pos_ < bytes_.size()) {
      const std::string_view rest = bytes_.substr(pos_);
      const size_t stop = findLineEnd(rest);
      const size_t after = afterLineFeed(rest, stop);
      // A line without its line feed is whole only once the file is done.
      if (after != std::string_view::npos || exhausted_) {
        text_ = rest.substr(0, stop);
        pos_ = after != std::string_view::npos ? pos_ + after : bytes_.size();
        ++number_;
        return true;
      }
    } else if (exhausted_) {
      return false;
    }
    // Nothing more came: what is left (if anything) is the last line.
    if (!readMore() && pos_ >= bytes_.size()) return false;
  }
}

std::string_view DataLines::nextLines(size_t most) {
  const char* lastLineFeed = nullptr;
  for (;;) {
    const size_t left = bytes_.size() - pos_;
    if (left > 0) {
      const char* start = bytes_.data() + pos_;
      lastLineFeed = static_cast<const char*>(::memrchr(start, '\n', std::min(left, most)));
      // A line longer than most goes whole.
      if (!lastLineFeed && left > most) lastLineFeed = static_cast<const char*>(std::memchr(start, '\n', left));
    }
    if (lastLineFeed || exhausted_ || !readMore()) break;
  }
  // Without a line feed, what is left is the last line, or nothing.
  const size_t length = lastLineFeed ? size_t(lastLineFeed + 1 - (bytes_.data() + pos_)) : bytes_.size() - pos_;
  const std::string_view lines = bytes_.substr(pos_, length);
  pos_ += length;
  number_ += long(countLineFeeds(lines));
  if (!lastLineFeed && length > 0) ++number_;
  text_ = {};
  return lines;
}

DataReader DataLines::fieldsOf(std::string_view part) const {
  // A line holds no end-of-file mark: the bytes were cut at the first.
  DataReader reader(part, fileName_, DataReader::CutAtMark());
  reader.resumeAt(0, number_);
  return reader;
}

std::string_view LineFields::nextToken() {
  while (pos_ < part_.size() && static_cast<unsigned char>(part_[pos_]) <= 32) ++pos_;
  const size_t start = pos_;
  while (pos_ < part_.size() && static_cast<unsigned char>(part_[pos_]) > 32) ++pos_;
  return part_.substr(start, pos_ - start);
}

int64_t LineFields::readInteger() {
  const size_t start = pos_;
  std::string_view token = nextToken();
  // Up to 18 digits, after a minus sign or not, always fit in 64 bits.
  std::string_view digits = !token.empty() && token[0] == '-' ? token.substr(1) : token;
  if (!digits.empty() && digits.size() <= 18) {
    int64_t value = 0;
    size_t i = 0;
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) value = value * 10 + (digits[i] - '0');
    if (i == digits.size()) return digits.size() < token.size() ? -value : value;
  }
  if (token.empty()) return 0;
  DataReader reader = lines_.fieldsOf(part_);
  reader.resumeAt(start, lines_.number());
  const int64_t value = reader.readInteger();
  pos_ = reader.position();
  return value;
}

Amount LineFields::readAmount() {
  const size_t start = pos_;
  std::string_view token = nextToken();
  if (token.empty()) return Amount();
  if (std::optional<Amount> value = Amount::parse(token)) return *value;
  // Unreadable: the reader reports it.
  DataReader reader = lines_.fieldsOf(part_);
  reader.resumeAt(start, lines_.number());
  return reader.readAmount();
}

DataLines::DataLines(std::string_view bytes, std::string fileName, long linesBefore)
    : DataLines(bytes, std::move(fileName)) {
  number_ = linesBefore;
}

}  // namespace zemlo
