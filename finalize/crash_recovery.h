// Crash safety of a finalize run: the files a run protects. Keeping them,
// the marker and putting them back after a run that was cut short are in
// common/datafiles/interrupted_run.h, which the register uses too.
#pragma once

#include <string>
#include <vector>

#include "common/datafiles/interrupted_run.h"
#include "dated_names.h"

namespace zemlo {

// The files a run of that date may change or delete, and how the
// protection keeps each of them.
std::vector<RunFile> filesChangedByRun(const FinalizeDate& date);

}  // namespace zemlo
