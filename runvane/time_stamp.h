// Run time stamps: whole seconds of local date and time from a fixed day, so
// that a run across midnight or a month or year end still shows its duration.
#pragma once

#include <cstdint>

namespace runvane {

// A day of 0 takes the system's current date and time for all six values.
std::int32_t TimeStamp(std::uint16_t day, std::uint16_t month, std::uint16_t year,
                       std::uint16_t hour, std::uint16_t minute, std::uint16_t second);
// TimeStamp of the system clock now.
std::int32_t CurrentTimeStamp();
// end - start in the stamps' 32-bit arithmetic.
std::int32_t ElapsedSeconds(std::int32_t start, std::int32_t end);

}  // namespace runvane
