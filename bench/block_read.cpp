#include "block_read.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace zemlo {

// The line feeds in a block, sixteen bytes compared at a time (memchr,
// which stops at every line, is a quarter slower than `wc -l` on lines of
// 60 to 80 bytes). Each byte lane counts up to 255 matches before the
// lanes are added up.
size_t countLineFeeds(const char* p, size_t n) {
  size_t lines = 0;
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (i + 16 <= n) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));
    }
    __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    lines += size_t(_mm_cvtsi128_si32(sums)) + size_t(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) lines += p[i] == '\n';
  return lines;
}

namespace {


}  // namespace

size_t countLinesByBlocks(const std::vector<std::filesystem::path>& files) {
  constexpr size_t kBlock = size_t(128) << 10;
  static const std::unique_ptr<char[]> buffer(new char[kBlock]);
  size_t lines = 0;
  for (const std::filesystem::path& file : files) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    for (ssize_t n; (n = ::read(fd, buffer.get(), kBlock)) > 0;) lines += countLineFeeds(buffer.get(), size_t(n));
    ::close(fd);
  }
  return lines;
}

namespace {

// A figure of /proc/self/status given in kB ("VmHWM:", "VmRSS:"), in bytes.
uint64_t statusBytes(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(key)) return std::stoull(line.substr(key.size())) * 1024;
  }
  return 0;
}

}  // namespace

uint64_t resetPeakMemory() {
  // Heap freed by earlier work (the shop's generation, a run before) goes
  // back to the system first, so it is not counted in the baseline.
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  return residentMemoryBytes();
}

uint64_t peakMemoryBytes() { return statusBytes("VmHWM:"); }

uint64_t residentMemoryBytes() { return statusBytes("VmRSS:"); }

}  // namespace zemlo
