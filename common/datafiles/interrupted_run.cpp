#include "interrupted_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "atomic_file.h"
#include "data_lines.h"
#include "file_system.h"
#include "journal.h"
#include "line_append.h"
#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

constexpr char kExisted = '+', kAbsent = '-';

std::string temporaryName(const fs::path& path) { return path.string() + ".tmp~"; }

bool isLink(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A second name for a file, synced as a copy would be, so that old bytes
// the disk had not been given yet (a file saved by an editor) are kept
// there before the run replaces the file. False, with no second name left,
// when the file system makes none or the file cannot be opened (the copy
// then says why); a failed sync throws.
bool keepBySecondName(const fs::path& file, const fs::path& copy) {
  if (isLink(file) || fileSystem().link(file, copy) != 0) return false;
  const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fileSystem().remove(copy);
    return false;
  }
  const bool synced = fileSystem().sync(fd) == 0;
  ::close(fd);
  if (!synced) throw writeError(file);
  return true;
}

// Keeps the file's old bytes in the folder of the copies. A symbolic link
// is copied by its bytes: a second name for the link itself would lead
// elsewhere from the folder of the copies.
void keepCopy(const fs::path& file, const fs::path& copy, KeptAs keptAs) {
  fileSystem().remove(copy);
  if (keptAs == KeptAs::kSecondName && keepBySecondName(file, copy)) return;
  if (!copyFileAtomically(file, copy)) throw writeError(file);
}

// Puts the kept copy back in place by a new name and a rename, so a crash
// meanwhile leaves the file either old or restored. A file that is a
// symbolic link gets its old bytes where the link leads, and the link stays.
void putBack(const fs::path& copy, const fs::path& file) {
  if (sameFile(copy, file)) return;
  const fs::path target = writableTarget(file);
  const std::string temp = temporaryName(target);
  FileSystem& files = fileSystem();
  files.remove(temp);
  if (files.link(copy, temp) == 0 && files.rename(temp, target) == 0) return;
  files.remove(temp);
  std::optional<std::string> bytes = readWholeFile(copy);
  if (!bytes) throw writeError(file);
  writeFileAtomically(file, *bytes);
}

// The journal only ever grows. When the register has started a new one
// since the run was cut short (after the run had deleted the old one), the
// old journal's lines come back first and the new day's lines follow them;
// a journal that already holds the old lines is left as it is. The new
// lines go before an end-of-file mark of the old journal, where the readers
// of the journal find them.
void putBackJournal(const fs::path& copy, const fs::path& file) {
  std::optional<std::string> current = readWholeFile(file);
  if (!current || sameFile(copy, file)) return putBack(copy, file);
  std::optional<std::string> old = readWholeFile(copy);
  if (!old) throw writeError(file);
  if (beforeEndOfFileMark(*current).starts_with(beforeEndOfFileMark(*old))) return;
  writeFileAtomically(file, withLinesAdded(*old, *current));
}

// A marker names files of the shop folder only. A line naming anything
// else (a path, "..", a name cut by a NUL byte) was not written by a run:
// following it could overwrite or delete a file outside the shop folder,
// so it is passed over.
bool isShopFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

void removeCopies(const fs::path& dir) {
  removeAll(dir / kRunBackupFolder);
  fileSystem().remove(temporaryName(dir / kRunMarkerFile));
}

}  // namespace

bool recoverInterruptedRun(const fs::path& dir) {
  std::optional<std::string> marker = readWholeFile(dir / kRunMarkerFile);
  if (!marker) {
    removeCopies(dir);
    return false;
  }
  DataLines lines(*marker, kRunMarkerFile);
  while (lines.next()) {
    std::string_view line = lines.text();
    if (line.empty() || !isShopFileName(line.substr(1))) continue;
    fs::path file = dir / line.substr(1);
    fs::path copy = dir / kRunBackupFolder / line.substr(1);
    if (line[0] == kExisted) (line.substr(1) == kJournalFile ? putBackJournal : putBack)(copy, file);
    // A run makes no links: one found in the place of a file that was not
    // there is the shop's own link that led nowhere, and it stays.
    if (line[0] == kAbsent && !isLink(file)) fileSystem().remove(file);
    fileSystem().remove(temporaryName(file));
  }
  syncFolder(dir);
  fileSystem().remove(dir / kRunMarkerFile);
  syncFolder(dir);
  removeCopies(dir);
  return true;
}

ProtectedRun::ProtectedRun(const std::vector<RunFile>& files, fs::path dir) : dir_(std::move(dir)) {
  removeCopies(dir_);
  try {
    keepCopies(files);
  } catch (...) {
    // No marker was written and no file changed: the copies made so far
    // are of no use, and a full disk needs their room.
    removeCopies(dir_);
    throw;
  }
}

void ProtectedRun::keepCopies(const std::vector<RunFile>& files) {
  if (fileSystem().makeFolder(dir_ / kRunBackupFolder) != 0 && !fs::is_directory(dir_ / kRunBackupFolder))
    throw writeError(kRunBackupFolder);
  std::string marker;
  for (const RunFile& file : files) {
    std::error_code error;
    bool exists = fs::exists(dir_ / file.name, error);
    if (exists) keepCopy(dir_ / file.name, dir_ / kRunBackupFolder / file.name, file.keptAs);
    marker += (exists ? kExisted : kAbsent) + file.name + "\r\n";
  }
  syncFolder(dir_ / kRunBackupFolder);
  writeFileAtomically(dir_ / kRunMarkerFile, marker);
}

ProtectedRun::~ProtectedRun() {
  if (finished_) return;
  try {
    recoverInterruptedRun(dir_);
  } catch (...) {
    // The marker stays; the next start puts the files back.
  }
}

void ProtectedRun::finish() {
  fileSystem().remove(dir_ / kRunMarkerFile);
  syncFolder(dir_);
  finished_ = true;
  removeCopies(dir_);
}

}  // namespace zemlo
