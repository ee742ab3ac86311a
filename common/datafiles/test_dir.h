// TestDir: a fresh empty directory for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "atomic_file.h"

namespace zemlo {

class TestDir {
 public:
  TestDir() {
    // The counter keeps directories of one process apart, and the process id in the name keeps
    // test programs running at the same time apart.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zemlo-datafiles-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that ended without cleaning up may have left a directory of
    // this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestDir() { std::filesystem::remove_all(path_); }
  // A copy would remove the directory while the other object still uses it.
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const { writeFileAtomically(path_ / name, bytes); }
  // A file that cannot be read yields a text that shows up in a failed comparison.
  std::string read(const std::string& name) const { return readWholeFile(path_ / name).value_or("<missing>"); }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

}  // namespace zemlo
