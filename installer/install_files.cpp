#include "install_files.h"

#include <algorithm>

namespace zemlo {

namespace fs = std::filesystem;

bool makeTargetDirectory(const fs::path& target) {
  std::error_code error;
  return !target.empty() && fs::create_directory(target, error) && !error;
}

namespace {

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

bool copyOneFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::none, error) || error) return false;
  const fs::perms permissions = fs::status(from, error).permissions();
  if (error) return false;
  fs::permissions(to, permissions, error);
  return !error;
}

}  // namespace

CopyOutcome copyDirectoryFiles(const fs::path& source, const fs::path& target) {
  CopyOutcome outcome;
  for (const fs::path& file : filesOf(source, outcome)) {
    if (copyOneFile(file, target / file.filename())) ++outcome.copied;
    else outcome.failed.push_back(file.filename().string());
  }
  return outcome;
}

}  // namespace zemlo
