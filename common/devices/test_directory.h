// TemporaryDirectory: a fresh directory for one test, removed afterwards.
// With enter(), the test runs inside it and the old directory comes back.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zemlo {

class TemporaryDirectory {
 public:
  // mkdtemp replaces the X's in pattern's own buffer, so pattern holds the real name afterwards.
  // On failure path_ stays empty.
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zemlo-devices-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~TemporaryDirectory() {
    // Leaves the directory before removing it; previous_ is empty when enter() was never called.
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    // With an error code remove_all reports a failure there instead of throwing from the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  // Call it once: a second call would save the temporary directory itself as the one to return to.
  void enter() {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeWholeFile(const std::string& path, const std::string& text) {
  // The unnamed stream closes at the end of the statement, so the text is written out on return.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace zemlo
