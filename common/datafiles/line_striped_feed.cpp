#include "line_striped_feed.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zemlo {

namespace {

// The offset just after the first line feed at or after from, or nothing
// (none before the end, or the bytes could not be read).
std::optional<uint64_t> afterLineFeedAt(int fd, uint64_t from, uint64_t size) {
  char window[512];
  while (from < size) {
    const ssize_t n = ::pread(fd, window, static_cast<size_t>(std::min<uint64_t>(sizeof window, size - from)),
                              static_cast<off_t>(from));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (const void* lineFeed = std::memchr(window, '\n', static_cast<size_t>(n))) {
      return from + static_cast<uint64_t>(static_cast<const char*>(lineFeed) - window) + 1;
    }
    from += static_cast<uint64_t>(n);
  }
  return std::nullopt;
}

}  // namespace

std::vector<uint64_t> lineStripeStarts(int fd, uint64_t size, uint64_t stripeBytes) {
  std::vector<uint64_t> starts{0};
  for (;;) {
    const std::optional<uint64_t> start = afterLineFeedAt(fd, starts.back() + stripeBytes, size);
    if (!start || *start >= size) return starts;
    starts.push_back(*start);
  }
}

}  // namespace zemlo
