// EnterWatch: notices Enter typed in the terminal while a picture is shown.
//
// While it lives, a terminal on standard input delivers keys one by one
// without echo (so typing does not scribble over the picture); its settings
// come back afterwards. Input that is not a terminal is read as it comes.
#pragma once

#include <termios.h>

namespace zemlo {

class EnterWatch {
 public:
  EnterWatch();
  ~EnterWatch();
  EnterWatch(const EnterWatch&) = delete;
  EnterWatch& operator=(const EnterWatch&) = delete;

  enum class Outcome { kNothing, kEnter, kInputEnded };
  // Waits up to timeoutMs for input and reads what came: kEnter when it held
  // a carriage return or line feed, kInputEnded once standard input is at
  // its end or closed (and from then on), else kNothing.
  Outcome wait(int timeoutMs);

 private:
  bool restore_ = false;
  bool ended_ = false;
  struct termios saved_ {};
};

}  // namespace zemlo
