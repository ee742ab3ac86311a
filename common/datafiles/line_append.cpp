#include "line_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "atomic_file.h"

namespace zemlo {
namespace {

// The file's last byte; nothing when it is empty, missing or unreadable
// (the append then reports what is wrong with it).
std::optional<char> lastByte(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<char> last;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  char c = 0;
  if (size > 0 && ::pread(fd, &c, 1, size - 1) == 1) last = c;
  ::close(fd);
  return last;
}

}  // namespace

void appendLinesOnNewLine(const std::filesystem::path& path, std::string_view lines) {
  const std::optional<char> last = lastByte(path);
  if (!last || *last == '\n') {
    appendToFile(path, lines);
    return;
  }
  std::string bytes = *last == '\r' ? "\n" : "\r\n";
  bytes += lines;
  appendToFile(path, bytes);
}

}  // namespace zemlo
