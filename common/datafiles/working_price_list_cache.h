// WorkingPriceListCache: the register's lookups in PRICELST.$$$, with an
// index that follows the file on disk.
//
// The file stays the truth. At every lookup it is opened and its identity
// taken with fstat (device, inode, size, modification time): while these
// are unchanged the index is used as it is; when the file only grew (RECORD
// appends a line) just the new bytes are read and indexed; when it was
// replaced, shrunk or rewritten in place, it is read again whole. The
// found line is read back from the file at its offset, so nothing but codes
// and offsets is held in memory.
//
// A file of up to 16 KB is also compared byte for byte. In a larger one, a
// rewrite in place that keeps the size and falls within the same tick of
// the file system's clock as the previous write leaves the identity as it
// was; the register's own files are only ever appended to or replaced.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "price_list.h"
#include "working_price_list_index.h"

namespace zemlo {

class WorkingPriceListCache {
 public:
  explicit WorkingPriceListCache(PriceListLookup lookup) : lookup_(lookup), index_(lookup) {}

  // The first entry with the code in the file at path, or nothing (also
  // when the file does not open). Throws RuntimeError(106) as a sequential
  // read of the file would.
  std::optional<PriceListEntry> find(const std::filesystem::path& path, std::string_view code);
  // For a writer of the whole file (the start-up build): beginWritten
  // forgets the old file and makes room for a file of about that size;
  // tookWrittenLine indexes each line as it is made, by the key of the
  // code given when the writer knows that the line reads with it (else
  // it is parsed),
  // and tookWrittenBytes follows the bytes of those lines as they go to
  // the file; endWritten takes the identity of the finished file, open
  // as fd, that is to be found at path. A file that does not get there is
  // read again at the next lookup, as its identity differs.
  void beginWritten(uint64_t expectedBytes);
  void tookWrittenLine(std::string_view line, std::optional<uint64_t> readableKey) {
    if (readableKey) {
      index_.appendReadableLine(*readableKey, line);
    } else {
      index_.append(line);
    }
  }
  void tookWrittenBytes(std::string_view bytes) { keepBytes(bytes); }
  void endWritten(int fd, const std::filesystem::path& path);

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
  };

  static bool statIdentity(int fd, Identity& identity);
  // Each returns false when the file could not be read; the index is then
  // empty (readAppended: when the bytes are no append to those indexed).
  bool bringUpToDate(int fd, const std::filesystem::path& path);
  bool readWhole(int fd, const std::filesystem::path& path);
  bool readAppended(int fd, const Identity& now);
  // Keeps the bytes just indexed in keptBytes_.
  void keepBytes(std::string_view bytes);
  void forget();
  // The entry whose line starts at offset, when it reads with the code.
  std::optional<PriceListEntry> readEntryAt(int fd, uint64_t offset, std::string_view code) const;

  PriceListLookup lookup_;
  WorkingPriceListIndex index_;
  std::filesystem::path path_;  // empty: nothing indexed
  Identity identity_;
  // The end of the bytes indexed, to tell an append from a rewrite: the
  // whole file while it is small, else its last 64 bytes.
  std::string keptBytes_;
};

}  // namespace zemlo
