// A shop folder on disk for timing whole finalize runs: the generated
// files are kept in a folder of their own and copied into the run's folder
// before every run, so a run always starts from the same files and the
// process holds none of their bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zemlo {

class FinalizeBenchFolder {
 public:
  // A shop of that many price list entries and journal lines, after one
  // earlier run: SOLD.EVC in finalize's form and a balance sheet.
  FinalizeBenchFolder(size_t entries, size_t journalLines);
  ~FinalizeBenchFolder();
  FinalizeBenchFolder(const FinalizeBenchFolder&) = delete;
  FinalizeBenchFolder& operator=(const FinalizeBenchFolder&) = delete;

  // Puts back the files a run changes or deletes and removes what it made.
  void restore();
  const std::filesystem::path& runDir() const { return run_; }
  // The run folder's input files, as they stand before a run.
  const std::vector<std::filesystem::path>& inputFiles() const { return inputs_; }
  uint64_t inputBytes() const { return bytes_; }
  uint64_t inputLines() const { return lines_; }
  uint64_t largestInputBytes() const { return largest_; }

 private:
  std::filesystem::path root_, pristine_, run_;
  std::vector<std::filesystem::path> inputs_;
  uint64_t bytes_ = 0, lines_ = 0, largest_ = 0;
};

// The folder of that size, made at the first call; the folder of the
// previous size is removed then, so only one is on disk at a time.
FinalizeBenchFolder& finalizeBenchFolder(size_t entries, size_t journalLines);

}  // namespace zemlo
