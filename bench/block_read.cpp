#include "block_read.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace zemlo {

size_t countLinesByBlocks(const std::vector<std::filesystem::path>& files) {
  constexpr size_t kBlock = size_t(128) << 10;
  static const std::unique_ptr<char[]> buffer(new char[kBlock]);
  size_t lines = 0;
  for (const std::filesystem::path& file : files) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    for (ssize_t n; (n = ::read(fd, buffer.get(), kBlock)) > 0;)
      lines += countLineFeeds(std::string_view(buffer.get(), size_t(n)));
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
