#include "line_append.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "atomic_file.h"
#include "data_reader.h"
#include "common/base/runtime_error.h"
#include "file_system.h"

namespace zemlo {
namespace {

constexpr size_t kScanChunk = size_t(256) << 10;

// What an append needs to know of a file without holding it whole.
struct FileEnd {
  bool hasMark = false;
  std::optional<char> lastByte;  // nothing when empty
};

// Reads the file through once, stopping at its first end-of-file mark.
// Nothing when it does not exist or cannot be read (the append then
// creates it or reports what is wrong with it).
std::optional<FileEnd> scanFileEnd(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  FileEnd end;
  std::string chunk(kScanChunk, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    end.lastByte = chunk[static_cast<size_t>(n) - 1];
    if (std::memchr(chunk.data(), kEndOfFileMark, static_cast<size_t>(n))) {
      end.hasMark = true;
      break;
    }
  }
  ::close(fd);
  return end;
}

// The bytes that complete a last line that has no line end.
std::string_view lineEndAfter(std::optional<char> last) {
  if (!last || *last == '\n') return "";
  return *last == '\r' ? "\n" : "\r\n";
}

}  // namespace

std::string_view beforeEndOfFileMark(std::string_view contents) {
  return contents.substr(0, contents.find(kEndOfFileMark));
}

std::string withLinesAdded(std::string_view contents, std::string_view lines) {
  const std::string_view head = beforeEndOfFileMark(contents);
  std::string bytes(head);
  bytes += lineEndAfter(head.empty() ? std::nullopt : std::optional<char>(head.back()));
  bytes += lines;
  bytes += contents.substr(head.size());
  return bytes;
}

std::string keepingWhatFollowsMark(std::string newContents, std::string_view oldContents) {
  const size_t mark = oldContents.find(kEndOfFileMark);
  if (mark != std::string_view::npos) newContents += oldContents.substr(mark);
  return newContents;
}

bool holdsEndOfFileMark(const std::filesystem::path& path) {
  const std::optional<FileEnd> end = scanFileEnd(path);
  return end && end->hasMark;
}

void appendLinesOnNewLine(const std::filesystem::path& path, std::string_view lines) {
  const std::optional<FileEnd> end = scanFileEnd(path);
  if (!end || !end->hasMark) {
    std::string bytes(lineEndAfter(end ? end->lastByte : std::nullopt));
    bytes += lines;
    appendToFile(path, bytes);
    return;
  }
  const std::optional<std::string> contents = readWholeFile(path);
  // Appending blindly would put the lines behind the mark, out of sight.
  if (!contents) throw writeError(path, "it cannot be read back");
  writeFileAtomically(path, withLinesAdded(*contents, lines));
}

}  // namespace zemlo
