// The one exception that stops a program with a numbered runtime error.
//
// Thrown where a data file holds a value that cannot be read (106), a
// write fails (101), a file that is there cannot be read (100), or may not
// be read (5). Each program's main catches it, restores the terminal,
// prints "Runtime error N in FILE line L" and exits with N.
#pragma once

#include <stdexcept>
#include <string>

namespace zemlo {

class RuntimeError : public std::runtime_error {
 public:
  static constexpr int kBadNumber = 106;
  static constexpr int kWriteFailed = 101;
  static constexpr int kReadFailed = 100;
  static constexpr int kAccessDenied = 5;

  // The reason, when given, says in words what was wrong with the file
  // ("it is a directory") and follows the report after a colon.
  RuntimeError(int code, std::string file, long line, const std::string& reason = "")
      : std::runtime_error(describe(code, file, line) + (reason.empty() ? "" : ": " + reason)),
        code_(code),
        file_(std::move(file)),
        line_(line),
        reason_(reason) {}

  int code() const { return code_; }
  const std::string& file() const { return file_; }
  long line() const { return line_; }
  const std::string& reason() const { return reason_; }

  // "Runtime error 106 in PRICELST.$$$ line 12"; without a file, just the number.
  static std::string describe(int code, const std::string& file, long line) {
    std::string text = "Runtime error " + std::to_string(code);
    if (!file.empty()) text += " in " + file + (line > 0 ? " line " + std::to_string(line) : "");
    return text;
  }

 private:
  int code_;
  std::string file_;
  long line_;
  std::string reason_;
};

}  // namespace zemlo
