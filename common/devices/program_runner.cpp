#include "program_runner.h"

#include <exception>

#include "common/base/runtime_error.h"

namespace zemlo {

int runProgramOn(Platform& platform, const ProgramBody& body, const ErrorReport& report) {
  int code = 0;
  std::string message;
  try {
    code = body(platform);
  } catch (const RuntimeError& error) {
    code = error.code();
    message = error.what();
  } catch (const ProgramBreak&) {
    code = kBreakExitCode;
  } catch (const std::exception& error) {
    code = 1;
    message = error.what();
  }
  // The message goes out after the terminal is left, so it stays readable.
  platform.console.finish();
  if (!message.empty()) report(message);
  return code;
}

}  // namespace zemlo
