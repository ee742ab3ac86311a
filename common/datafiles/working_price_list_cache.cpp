#include "working_price_list_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "atomic_file.h"
#include "chunked_reader.h"

namespace zemlo {
namespace {

constexpr size_t kChunk = size_t(256) << 10;
constexpr size_t kLastBytes = 64;
// Up to this size a file is also compared byte for byte at every lookup: it
// costs little, and a quick rewrite of a small file in place is seen even
// when its size and time stay the same.
constexpr size_t kSmallFile = size_t(16) << 10;
constexpr size_t kFirstLineRead = 256;

// Up to length bytes at offset, fewer at the end of the file; nothing when
// the read fails.
std::optional<std::string> readAt(int fd, uint64_t offset, size_t length) {
  std::string bytes(length, '\0');
  size_t used = 0;
  while (used < length) {
    ssize_t n = ::pread(fd, bytes.data() + used, length - used, static_cast<off_t>(offset + used));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

}  // namespace

std::optional<PriceListEntry> WorkingPriceListCache::find(const std::filesystem::path& path, std::string_view code) {
  ReadOnlyFile file(path);
  if (!file.isOpen()) {
    forget();
    return std::nullopt;
  }
  if (!bringUpToDate(file.fd(), path)) return std::nullopt;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<uint64_t> offset = index_.offsetOf(code);
    if (!offset) return index_.findAfterCompleteLines(code);
    if (std::optional<PriceListEntry> entry = readEntryAt(file.fd(), *offset, code)) return entry;
    // The line no longer reads as it did: the file changed without a sign
    // in its identity. Index it again and look once more.
    if (!readWhole(file.fd(), path)) return std::nullopt;
  }
  std::optional<std::string> bytes = readWholeFile(path);
  return bytes ? findPriceListEntryIn(*bytes, code, lookup_) : std::nullopt;
}

void WorkingPriceListCache::beginWritten(uint64_t expectedBytes) {
  forget();
  index_.reserveForBytes(expectedBytes);
}

void WorkingPriceListCache::endWritten(int fd, const std::filesystem::path& path) {
  index_.finishLines();
  if (!statIdentity(fd, identity_)) {
    forget();
    return;
  }
  path_ = path;
  identity_.size = index_.size();
}

bool WorkingPriceListCache::statIdentity(int fd, Identity& identity) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return false;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = static_cast<uint64_t>(info.st_size);
  identity.modifiedSeconds = info.st_mtim.tv_sec;
  identity.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return true;
}

bool WorkingPriceListCache::bringUpToDate(int fd, const std::filesystem::path& path) {
  Identity now;
  if (!statIdentity(fd, now)) {
    forget();
    return false;
  }
  const bool sameFile = path == path_ && now.device == identity_.device && now.inode == identity_.inode;
  const bool sameSize = sameFile && now.size == identity_.size;
  if (sameSize && now.size <= kSmallFile) {
    std::optional<std::string> bytes = readAt(fd, 0, static_cast<size_t>(now.size) + 1);
    if (bytes && *bytes == keptBytes_) return true;
  } else if (sameSize && now.modifiedSeconds == identity_.modifiedSeconds &&
             now.modifiedNanoseconds == identity_.modifiedNanoseconds) {
    return true;
  }
  if (sameFile && now.size > identity_.size && readAppended(fd, now)) return true;
  return readWhole(fd, path);
}

bool WorkingPriceListCache::readWhole(int fd, const std::filesystem::path& path) {
  forget();
  Identity now;
  if (!statIdentity(fd, now)) return false;
  index_.reserveForBytes(now.size);
  std::string chunk(kChunk, '\0');
  for (uint64_t offset = 0;;) {
    ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      forget();
      return false;
    }
    if (n == 0) break;
    std::string_view bytes(chunk.data(), static_cast<size_t>(n));
    index_.append(bytes);
    keepBytes(bytes);
    offset += static_cast<uint64_t>(n);
  }
  path_ = path;
  identity_ = now;
  identity_.size = index_.size();  // what was read, should the file have changed meanwhile
  return true;
}

bool WorkingPriceListCache::readAppended(int fd, const Identity& now) {
  const uint64_t from = identity_.size - keptBytes_.size();
  std::optional<std::string> bytes = readAt(fd, from, static_cast<size_t>(now.size - from));
  // The bytes before the old end must be as they were, or this is no append.
  if (!bytes || !std::string_view(*bytes).starts_with(keptBytes_)) return false;
  std::string_view appended = std::string_view(*bytes).substr(keptBytes_.size());
  index_.append(appended);
  keepBytes(appended);
  const uint64_t size = identity_.size + appended.size();
  identity_ = now;
  identity_.size = size;
  return true;
}

void WorkingPriceListCache::keepBytes(std::string_view bytes) {
  if (index_.size() <= kSmallFile) {
    keptBytes_.append(bytes);
    return;
  }
  if (bytes.size() > kLastBytes) bytes.remove_prefix(bytes.size() - kLastBytes);
  keptBytes_.append(bytes);
  if (keptBytes_.size() > kLastBytes) keptBytes_.erase(0, keptBytes_.size() - kLastBytes);
}

void WorkingPriceListCache::forget() {
  index_.clear();
  path_.clear();
  identity_ = Identity();
  keptBytes_.clear();
}

std::optional<PriceListEntry> WorkingPriceListCache::readEntryAt(int fd, uint64_t offset,
                                                                 std::string_view code) const {
  for (size_t length = kFirstLineRead;; length *= 4) {
    std::optional<std::string> bytes = readAt(fd, offset, length);
    if (!bytes) return std::nullopt;
    DataReader reader(*bytes, kWorkingPriceListFile);
    PriceListEntry entry;
    bool readable = true;
    try {
      readWorkingEntry(reader, lookup_, entry);
    } catch (const RuntimeError&) {
      readable = false;
    }
    // A field that ran into the end of a full read may go on in the file.
    const bool goesOn = reader.atEnd() && bytes->size() == length &&
                        bytes->find(kEndOfFileMark) == std::string::npos;
    if (goesOn) continue;
    if (!readable || entry.code != code) return std::nullopt;
    return entry;
  }
}

}  // namespace zemlo
