#include "journal_archive.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "common/datafiles/atomic_file.h"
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

// The text with a line end after its last line (unchanged when empty or
// already ending in one).
std::string withLineEnd(std::string text) {
  if (!text.empty() && text.back() != '\n') text += kLineEnd;
  return text;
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
  if (std::filesystem::exists(archive) && !readWholeFile(archive)) return false;
  const uintmax_t needed = sizeOrZero(archive) + sizeOrZero(kJournalFile) + 2 * kLineEnd.size();
  return probeWrite(archive) && roomFor(needed);
}

void archiveJournal(FinalizeState& state) {
  std::optional<std::string> journal = readDataFile(kJournalFile);
  if (!journal) return;
  // A journal left in place after its day was counted would be counted
  // again by the next run: the run stops instead, and is undone.
  const std::string archive = journalArchiveName(state);
  if (!addToArchive(archive, withLineEnd(std::move(*journal)))) throw writeError(archive);
  if (!removeFile(kJournalFile)) throw writeError(kJournalFile);
}

}  // namespace zemlo
