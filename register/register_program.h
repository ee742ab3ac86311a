// ZEMLO36, the cash register, as one function over a platform: the main
// runs it on the real platform, tests on the scripted one.
#pragma once

#include "common/devices/platform.h"

namespace zemlo {

// Start-up, the day's transactions and the day end. Returns the exit code
// (0); runtime errors of the data files are thrown as RuntimeError.
int runRegister(Platform& platform);

}  // namespace zemlo
