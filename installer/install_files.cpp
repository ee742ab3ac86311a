#include "install_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/datafiles/file_system.h"

namespace zemlo {

namespace fs = std::filesystem;

bool makeTargetDirectory(const fs::path& target) {
  std::error_code error;
  return !target.empty() && fs::create_directory(target, error) && !error;
}

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

// The regular files of the directory (symbolic links followed), by name.
std::vector<fs::path> filesOf(const fs::path& directory, CopyOutcome& outcome) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator entries(directory, error);
  if (error) {
    outcome.failed.push_back(directory.string());
    return files;
  }
  for (const fs::directory_entry& entry : entries) {
    std::error_code kindError;
    if (entry.is_regular_file(kindError)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Copies the open file `in` into `out` to its end, then syncs `out`.
bool copyContents(int in, int out) {
  std::vector<char> buffer(kChunkBytes);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return fileSystem().sync(out) == 0;
    if (!writeAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) return false;
  }
}

// The file copied under a fresh temporary name beside `to`, with the source's
// permissions, and renamed to `to` once it is whole; on any failure the
// temporary file is removed.
bool copyOneFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(to, error))) return false;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat info {};
  std::string temp = (to.parent_path() / ".install-XXXXXX").string();
  const int out = ::fstat(in, &info) == 0 ? ::mkostemp(temp.data(), O_CLOEXEC) : -1;
  bool ok = out >= 0 && ::fchmod(out, info.st_mode & 07777) == 0 && copyContents(in, out);
  if (out >= 0) ok = fileSystem().close(out) == 0 && ok;
  ::close(in);
  if (ok) ok = fileSystem().rename(temp, to) == 0;
  if (!ok && out >= 0) fileSystem().remove(temp);
  return ok;
}

}  // namespace

CopyOutcome copyDirectoryFiles(const fs::path& source, const fs::path& target) {
  CopyOutcome outcome;
  for (const fs::path& file : filesOf(source, outcome)) {
    if (copyOneFile(file, target / file.filename())) {
      ++outcome.copied;
      outcome.made.push_back(file.filename().string());
    } else {
      outcome.failed.push_back(file.filename().string());
    }
  }
  syncFolder(target);
  return outcome;
}

void removeInstallation(const fs::path& target, const CopyOutcome& outcome) {
  std::error_code error;
  for (const std::string& name : outcome.made) fs::remove(target / name, error);
  fs::remove(target, error);  // removes only an empty directory
}

}  // namespace zemlo
