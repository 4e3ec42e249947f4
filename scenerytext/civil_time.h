// CivilTime: a local calendar date and time of day, as the system clock gives it.
#pragma once

namespace scenery {

struct CivilTime {
  int year = 0;  // in full, e.g. 1996
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace scenery
