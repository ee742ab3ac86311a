// Whether this process holds a file open, read from /proc/self/fd: the
// register opens the working price list for each lookup and closes it
// after, so that the RECORD function, an outside editor and the day end can
// rewrite or remove it between lookups.
#pragma once

#include <filesystem>
#include <system_error>

namespace zemlo {

inline bool fileHeldOpen(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    std::error_code linkError;
    if (std::filesystem::read_symlink(entry.path(), linkError) == target && !linkError) return true;
  }
  return false;
}

}  // namespace zemlo
