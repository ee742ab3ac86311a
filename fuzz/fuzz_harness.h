// What the fuzz targets share: the input as text, cut into parts, the one
// outcome a reader may end in besides success (a RuntimeError with its
// number, file and line), and a private folder for a reader that works on
// files.
//
// Anything else a reader does with bad bytes is a finding: a crash, an
// undefined operation (the sanitizers stop the run), another exception
// (it escapes the target, and libFuzzer reports it), a hang, or a broken
// promise of the reader, which the target turns into std::abort().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo::fuzz {

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Stops the run when the condition fails: the reader broke its promise.
inline void require(bool condition) {
  if (!condition) std::abort();
}

// Takes the input apart: a few leading bytes as choices, then the rest
// split into pieces at points the choices place.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}

  // The next byte (0 once the input is used up).
  uint8_t choice() {
    if (bytes_.empty()) return 0;
    const uint8_t c = static_cast<uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return c;
  }
  // The next n bytes, fewer at the end.
  std::string_view take(size_t n) {
    std::string_view part = bytes_.substr(0, n);
    bytes_.remove_prefix(part.size());
    return part;
  }
  // The rest cut in two at a point chosen by the next byte.
  std::pair<std::string_view, std::string_view> split() {
    const size_t at = bytes_.size() * choice() / 256;
    std::string_view rest = bytes_;
    bytes_ = {};
    return {rest.substr(0, at), rest.substr(at)};
  }
  std::string_view rest() {
    std::string_view part = bytes_;
    bytes_ = {};
    return part;
  }

 private:
  std::string_view bytes_;
};

// The runtime error is one the reader may stop with: one of the numbers,
// naming one of the files (any file when none is given), and with a line
// when the file is read by line.
inline void requireExpected(const RuntimeError& error, std::initializer_list<int> codes,
                            std::initializer_list<std::string_view> files, bool withLine = true) {
  bool codeKnown = false, fileKnown = files.size() == 0;
  for (int code : codes) codeKnown = codeKnown || error.code() == code;
  for (std::string_view file : files) fileKnown = fileKnown || error.file() == file;
  require(codeKnown && fileKnown && (!withLine || error.line() >= 1));
}

// Runs the read; a bad number (106) in the file, with its line, is a
// normal end. Returns true iff the read came through.
template <typename Read>
bool readsOrStops(std::string_view file, Read&& read) {
  try {
    read();
    return true;
  } catch (const RuntimeError& error) {
    requireExpected(error, {RuntimeError::kBadNumber}, {file});
    return false;
  }
}

// A private folder for one input, entered while it lives and removed with
// everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() { folder_.enter(); }
  const std::filesystem::path& path() const { return folder_.path(); }
  void write(const std::string& name, std::string_view bytes) const { folder_.write(name, std::string(bytes)); }
  std::string read(const std::string& name) const { return folder_.read(name); }
  bool exists(const std::string& name) const { return folder_.exists(name); }

 private:
  TemporaryDirectory folder_;
};

}  // namespace zemlo::fuzz
