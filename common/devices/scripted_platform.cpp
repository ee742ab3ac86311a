/*
 * Completes the wiring once the members exist, terminal to clock included.
 */
#include "scripted_platform.h"

namespace zemlo {

ScriptedPlatform::ScriptedPlatform() {
  console.setPausePercent(0);
  terminal.clock = &clock;
}

}  // namespace zemlo
