// ZEMLO36F, the finalize program, as one function over a platform: the
// main runs it on the real platform, tests on the scripted one.
#pragma once

#include "common/devices/platform.h"

namespace zemlo {

// The run ends with this code, having changed no file, when the journal's
// archive cannot be written: the journal would otherwise be counted again
// by the next run.
inline constexpr int kArchiveBlockedExitCode = 1;

// The whole run: title, file check, printer test, the questions, the day's
// results, the salesperson figures, the stock figures, the period close
// when asked for, the journal archive and the finish screen. Returns the
// exit code: 0, also when a required file is missing; runtime errors of
// the data files are thrown as RuntimeError.
int runFinalize(Platform& platform);

}  // namespace zemlo
