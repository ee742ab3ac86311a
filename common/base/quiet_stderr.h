// QuietStderr: holds standard error shut (on /dev/null) for its lifetime.
//
// Audio and video libraries print their complaints (no card, no server, no
// display) on stderr, which would land on the full-screen terminal or over
// a picture; the suite reports what it needs itself.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace zemlo {

class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace zemlo
