// ProcessLauncher: starts child programs as Linux processes and waits.
//
// The program is found as program_search.h describes, started from an
// argument vector with posix_spawn (never through a shell, so no character
// of a name or tail is interpreted) and waited for. While the child runs
// the parent ignores the signals the terminal sends the whole job (Ctrl+C,
// Ctrl+\, Ctrl+Z and the background stops), so no key meant for the child
// ends the parent or stops it and hands the terminal to the shell that
// started it. The child gets the default handling of them but Ctrl+Z's,
// which stays ignored; a child that stops all the same is continued.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_programs.h"
#include "program_search.h"

namespace zemlo {

class ProcessLauncher : public ChildLauncher {
 public:
  // Looks beside the running program as the last resort.
  ProcessLauncher();
  // Looks in programDir as the last resort; an empty path skips that step.
  explicit ProcessLauncher(std::filesystem::path programDir);

  // Returns 0 when the program ran (whatever its own exit status),
  // kProgramNotFound when neither it nor a stand-in was found, or another
  // error code of the start (5 access denied, 8 no memory, 11 bad format).
  int run(std::string_view program, std::string_view tail) override;

 private:
  std::filesystem::path programDir_;
};

// Starts argv[0] with the whole vector as its arguments, the environment
// of this process plus the command's settings, and waits for it. Returns
// the error code of the start as ProcessLauncher::run does.
int spawnAndWait(const ChildCommand& command);

}  // namespace zemlo
