// Run time stamps: whole seconds of local date and time from a fixed day.
#include "time_stamp.h"

#include "platform.h"

namespace runvane {

namespace {

// The stamp is 32-bit; wide intermediates keep large years from overflowing,
// and the result wraps as the 32-bit sum would.
std::int32_t Wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

std::int32_t TimeStamp(std::uint16_t day, std::uint16_t month, std::uint16_t year,
                       std::uint16_t hour, std::uint16_t minute, std::uint16_t second) {
  std::int64_t d = day, mo = month, y = year, h = hour, mi = minute, s = second;
  if (d == 0) {
    scenery::CivilTime now = scenery::CurrentCivilTime();
    d = now.day;
    mo = now.month;
    y = now.year;
    h = now.hour;
    mi = now.minute;
    s = now.second;
  }
  std::int64_t a = mo < 3 ? 1 : 0;
  if (y < 1900) y += y < 70 ? 2000 : 1900;
  std::int64_t m = ((a * 12) + mo + 1) * 3060 / 100;
  std::int64_t yearDays = (y - a) * 36525 / 100;
  std::int64_t days = m + yearDays + d - 719606;
  return Wrap(days * 86400 + h * 3600 + mi * 60 + s);
}

std::int32_t CurrentTimeStamp() {
  return TimeStamp(0, 0, 0, 0, 0, 0);
}

std::int32_t ElapsedSeconds(std::int32_t start, std::int32_t end) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(end) -
                                   static_cast<std::uint32_t>(start));
}

}  // namespace runvane
