#include "journal_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/file_system.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/line_append.h"

namespace zemlo {
namespace {

const std::string kLineEnd = "\r\n";
constexpr std::string_view kProbeBytes = "ZEMLO36F archive check\r\n";

std::string journalArchiveName(const FinalizeState& state) { return datedFileName("RES", state.date); }

uintmax_t sizeOrZero(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

// Creates, writes, syncs and removes a small file beside the archive.
bool probeWrite(const std::string& archive) {
  const std::string probe = archive + ".probe~";
  const int fd = fileSystem().open(probe, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = fileSystem().write(fd, kProbeBytes.data(), kProbeBytes.size()) == static_cast<ssize_t>(kProbeBytes.size());
  ok = fileSystem().sync(fd) == 0 && ok;
  ok = fileSystem().close(fd) == 0 && ok;
  fileSystem().remove(probe);
  return ok;
}

// Room for the new archive beside the old one while it is renamed over it.
bool roomFor(uintmax_t bytes) {
  struct statvfs info {};
  if (::statvfs(".", &info) != 0) return true;  // nothing to go by: the write will tell
  return static_cast<uintmax_t>(info.f_bavail) * info.f_frsize >= bytes;
}

// The bytes that complete the line a text ends with, as withLinesAdded
// puts them (nothing after nothing).
std::string_view lineEndAfter(bool empty, char last) {
  if (empty || last == '\n') return "";
  return last == '\r' ? "\n" : "\r\n";
}

constexpr size_t kBlock = size_t(256) << 10;

// One block of the file into buffer, retrying interruptions; -1 when the
// read failed (errno says why), 0 at the end.
ssize_t readBlock(int fd, char* buffer) {
  ssize_t n;
  do n = ::read(fd, buffer, kBlock);
  while (n < 0 && errno == EINTR);
  return n;
}

// Where the journal goes into its archive, block by block: the archive's
// bytes before its first end-of-file mark, the journal with its last line
// ended, then the mark and what follows it. Neither file is held whole, so
// a month's archive and a long journal take the room of a few blocks.
class StreamedArchive {
 public:
  explicit StreamedArchive(const std::string& name) : name_(name), block_(new char[kBlock]) {}

  // False, with nothing written, when the old archive cannot be read or the
  // new one cannot be created. A journal that cannot be read throws its
  // read error.
  bool add(int journal) {
    if (std::filesystem::exists(name_) && !openOld()) return false;
    out_ = AtomicFileWriter::openIfCreatable(name_);
    if (!out_ || !copyOldHead()) return false;
    if (int error = copyJournal(journal)) throw readError(kJournalFile, error);
    if (old_.isOpen() && !copyOldTail()) return false;
    out_->commit();
    return true;
  }

 private:
  // Opens the old archive and reads its first block, so that one that is
  // no file (a folder) is refused before anything is created.
  bool openOld() {
    if (!old_.open(name_)) return false;
    held_ = readBlock(old_.fd(), block_.get());
    return held_ >= 0;
  }

  void write(const char* bytes, size_t n) {
    out_->out().text(std::string_view(bytes, n));
    out_->flushIfFull();
  }

  bool copyOldHead() {
    bool empty = true;
    char last = 0;
    while (old_.isOpen() && held_ > 0) {
      const size_t n = size_t(held_);
      const void* mark = std::memchr(block_.get(), kEndOfFileMark, n);
      const size_t head = mark ? size_t(static_cast<const char*>(mark) - block_.get()) : n;
      write(block_.get(), head);
      if (head > 0) empty = false, last = block_[head - 1];
      if (mark) {
        tail_.assign(block_.get() + head, n - head);
        held_ = 0;
        markMet_ = true;
        break;
      }
      held_ = readBlock(old_.fd(), block_.get());
      if (held_ < 0) return false;
    }
    out_->out().text(lineEndAfter(empty, last));
    return true;
  }

  // The journal's bytes; the system error number of a failed read, else 0.
  int copyJournal(int journal) {
    bool empty = true;
    char last = 0;
    for (ssize_t n; (n = readBlock(journal, block_.get())) != 0;) {
      if (n < 0) return errno;
      write(block_.get(), size_t(n));
      empty = false;
      last = block_[size_t(n) - 1];
    }
    if (!empty && last != '\n') out_->out().text(kLineEnd);
    return 0;
  }

  // The old archive's mark and everything after it.
  bool copyOldTail() {
    if (!markMet_) return true;
    out_->out().text(tail_);
    return out_->copyFrom(old_.fd());
  }

  std::string name_;
  std::unique_ptr<char[]> block_;
  ReadOnlyFile old_;
  ssize_t held_ = 0;  // bytes of the old archive read into block_ and not yet written
  bool markMet_ = false;
  std::string tail_;  // the mark and the rest of its block
  std::unique_ptr<AtomicFileWriter> out_;
};

// True iff the file reads to its end.
bool readsWhole(const std::string& name) {
  try {
    return dataFileReadable(name);
  } catch (const RuntimeError&) {
    return false;
  }
}

// True iff the file is a plain one (no symbolic link) whose bytes are
// empty or end with a line feed.
bool plainWithLastLineEnded(const ReadOnlyFile& file, const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  char last = 0;
  return info.st_size == 0 || (::pread(file.fd(), &last, 1, info.st_size - 1) == 1 && last == '\n');
}

// Without an archive of the date, the streamed way writes the journal's
// bytes as they are, once its last line is ended: the journal then is the
// archive, and takes the archive's name without a byte copied. The journal
// must be a plain file whose last line is ended (a link's second name
// would be the link), and the name free: a second name never replaces
// anything (a file, a folder, a link), which the streamed way then handles
// as it always has. True iff the archive now holds the journal under a
// second name; false, with nothing changed, when that cannot be done (also
// on a file system without second names), for the streamed way to write it.
bool linkJournalAsArchive(const ReadOnlyFile& journal, const std::string& archive) {
  return plainWithLastLineEnded(journal, kJournalFile) && fileSystem().link(kJournalFile, archive) == 0;
}

}  // namespace

bool addToArchive(const std::string& name, std::string_view block) {
  std::string old;
  if (std::filesystem::exists(name)) {
    std::optional<std::string> bytes = readWholeFile(name);
    if (!bytes) return false;
    old = std::move(*bytes);
  }
  return writeFileAtomicallyIfCreatable(name, withLinesAdded(old, block));
}

bool journalArchivable(const FinalizeState& state) {
  const std::string archive = journalArchiveName(state);
  if (std::filesystem::exists(archive) && !readsWhole(archive)) return false;
  const uintmax_t needed = sizeOrZero(archive) + sizeOrZero(kJournalFile) + 2 * kLineEnd.size();
  return probeWrite(archive) && roomFor(needed);
}

void archiveJournal(FinalizeState& state) {
  ReadOnlyFile journal;
  if (!openDataFile(journal, kJournalFile)) return;
  // A journal left in place after its day was counted would be counted
  // again by the next run: the run stops instead, and is undone.
  const std::string archive = journalArchiveName(state);
  if (!linkJournalAsArchive(journal, archive) && !StreamedArchive(archive).add(journal.fd()))
    throw writeError(archive);
  journal.close();
  if (!removeFile(kJournalFile)) throw writeError(kJournalFile);
  // The archive and the journal's removal reach the disk before the run
  // counts as done.
  syncFolder(".");
}

}  // namespace zemlo
