#include "journal_archive.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/journal.h"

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
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, kProbeBytes.data(), kProbeBytes.size()) == static_cast<ssize_t>(kProbeBytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ::unlink(probe.c_str());
  return ok;
}

// Room for the new archive beside the old one while it is renamed over it.
bool roomFor(uintmax_t bytes) {
  struct statvfs info {};
  if (::statvfs(".", &info) != 0) return true;  // nothing to go by: the write will tell
  return static_cast<uintmax_t>(info.f_bavail) * info.f_frsize >= bytes;
}

}  // namespace

std::string withLineEnd(std::string text) {
  if (!text.empty() && text.back() != '\n') text += kLineEnd;
  return text;
}

bool addToArchive(const std::string& name, std::string_view block) {
  std::string contents;
  if (std::filesystem::exists(name)) {
    std::optional<std::string> old = readWholeFile(name);
    if (!old) return false;
    contents = withLineEnd(std::move(*old));
  }
  contents += block;
  return writeFileAtomicallyIfCreatable(name, contents);
}

bool journalArchivable(const FinalizeState& state) {
  const std::string archive = journalArchiveName(state);
  if (std::filesystem::exists(archive) && !readWholeFile(archive)) return false;
  const uintmax_t needed = sizeOrZero(archive) + sizeOrZero(kJournalFile) + 2 * kLineEnd.size();
  return probeWrite(archive) && roomFor(needed);
}

namespace {

// True iff the file holds bytes and the last of them is no line feed.
bool endsMidLine(const ReadOnlyFile& file) {
  const uint64_t size = file.size();
  char last = '\n';
  return size > 0 && ::pread(file.fd(), &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n';
}

}  // namespace

// As addToArchive with the journal as the block, but the old archive and
// the journal are copied block by block, so a journal of years is never
// held whole.
void archiveJournal(FinalizeState& state) {
  ReadOnlyFile journal(kJournalFile);
  if (!journal.isOpen()) return;
  const std::string name = journalArchiveName(state);
  ReadOnlyFile old;
  if (std::filesystem::exists(name) && !old.open(name)) return;
  std::unique_ptr<AtomicFileWriter> archive = AtomicFileWriter::openIfCreatable(name);
  if (!archive) return;
  for (const ReadOnlyFile* file : {&old, &journal}) {
    if (!file->isOpen()) continue;
    if (!archive->copyFrom(file->fd())) return;  // unreadable: the archive stays as it was
    if (endsMidLine(*file)) archive->out().endLine();
  }
  archive->commit();
  journal.close();
  removeFile(kJournalFile);
}

}  // namespace zemlo
