/*
 * Builds a DateTime from a single reading of the system clock, so its seconds and hundredths
 * belong to the same moment.
 */
#include "system_clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace zemlo {

DateTime SystemClock::now() {
  const auto point = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() %
      1000;
  DateTime result;
  // tm counts years from 1900 and months from 0.
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  // Before 1970 the remainder can be negative: -10 becomes 990 and gives 99 hundredths.
  result.hundredths = static_cast<int>((ms < 0 ? ms + 1000 : ms) / 10);
  return result;
}

void SystemClock::sleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint64_t SystemClock::monotonicMs() {
  // The steady clock's starting point is arbitrary, so only differences between two readings have
  // a meaning.
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace zemlo
