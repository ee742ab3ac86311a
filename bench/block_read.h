// The reference a file pass is measured against: the files read from the
// page cache in large blocks and their lines counted sixteen bytes at a time, which is
// as fast as the machine reads (the speed of `wc -l`), and the process's
// peak memory for one stretch of work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/datafiles/line_feeds.h"

namespace zemlo {

// The line feeds in the files, read by blocks of 128 KiB (they stay in the cache) into one buffer.
size_t countLinesByBlocks(const std::vector<std::filesystem::path>& files);

// Resets the process's peak resident memory to what it holds now, and
// returns that: the baseline a stretch of work's own peak is measured from.
uint64_t resetPeakMemory();
// The peak resident memory since the last reset (or the start), in bytes:
// the whole process's, its baseline included.
uint64_t peakMemoryBytes();
// The resident memory now, in bytes.
uint64_t residentMemoryBytes();

}  // namespace zemlo
