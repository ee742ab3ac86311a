/*
 * Runs one register day as start-up, sales and day end, with the start-up result alone deciding
 * which later stages run.
 */
#include "register_program.h"

#include "day_end.h"
#include "register_state.h"
#include "sale_loop.h"
#include "startup.h"

namespace zemlo {

int runRegister(Platform& platform) {
  RegisterState state(platform);
  switch (startUp(state)) {
    case StartUpResult::kSettingsMissing:
    case StartUpResult::kSettingsIncomplete:
    case StartUpResult::kNoSalesperson:
      return 0;
    // Skips the sales, yet the day end still runs.
    case StartUpResult::kFilesNotOk:
      break;
    case StartUpResult::kFilesOk:
      runDay(state);
      break;
  }
  return runDayEnd(state);
}

}  // namespace zemlo
