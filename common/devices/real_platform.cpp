/*
 * Assembles the platform from environment settings, then scales the console's pauses once the
 * console exists.
 */
#include "real_platform.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "common/console/sdl_sound.h"

namespace zemlo {

int pausePercentFromSetting(const char* value) {
  if (value == nullptr) return kDefaultPausePercent;
  const char* end = value + std::strlen(value);
  int percent = 0;
  auto [rest, error] = std::from_chars(value, end, percent);
  // The whole text has to be consumed: "5x" stops at the x and gives 100, as does a number too
  // large for int.
  if (error != std::errc() || rest != end || percent < 0) return kDefaultPausePercent;
  return percent > 100 ? 100 : percent;
}

RealPlatform::RealPlatform()
    : sound_(makeSound()),
      console_(terminal_, *sound_, clock_),
      printer_(printerPathFromEnvironment()),
      serial_(serialPortsFromEnvironment()),
      platform_{console_, printer_, serial_, launcher_} {
  console_.setPausePercent(pausePercentFromSetting(std::getenv("ZEMLO_PAUSE_PERCENT")));
}

}  // namespace zemlo
