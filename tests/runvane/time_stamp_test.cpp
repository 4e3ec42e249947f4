// Run time stamps: differences across midnight, month and year ends.
#include "time_stamp.h"

#include <gtest/gtest.h>

#include <ostream>

namespace runvane {
namespace {

// Checks calendar times turned into 32-bit second counts, and the differences between two of them.
// A table of start and end moments passes through Stamp into ElapsedSeconds, and a second table
// pairs short years with full ones. The remaining tests pin the count itself: seconds within a
// day, one day number worked out by hand, and day 0, which reads the clock.
struct Moment {
  std::uint16_t day, month, year, hour, minute, second;
};

std::int32_t Stamp(const Moment& m) {
  return TimeStamp(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

struct ElapsedCase {
  const char* name;
  Moment start;
  Moment end;
  // Expected length from start to end, written by hand rather than computed from the stamps.
  std::int32_t seconds;
  // Names the case in test listings instead of dumping its bytes.
  friend void PrintTo(const ElapsedCase& c, std::ostream* os) { *os << c.name; }
};

class ElapsedTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTest, DifferenceIsTheTrueDuration) {
  const ElapsedCase& c = GetParam();
  EXPECT_EQ(ElapsedSeconds(Stamp(c.start), Stamp(c.end)), c.seconds);
}

// The leap year row runs from noon on 28 February to noon on 1 March 2024, two days or 172800
// seconds, because 29 February lies between. In the last row the count passes 2147483647 at
// 3:14:07, between start and end, so the two stamps lie on either side of the signed limit.
INSTANTIATE_TEST_SUITE_P(
    Moments, ElapsedTest,
    ::testing::Values(
        ElapsedCase{"SameSecond", {7, 3, 1996, 14, 5, 9}, {7, 3, 1996, 14, 5, 9}, 0},
        ElapsedCase{"WithinAMinute", {7, 3, 1996, 14, 5, 9}, {7, 3, 1996, 14, 6, 1}, 52},
        ElapsedCase{"AcrossMidnight", {7, 3, 1996, 23, 59, 58}, {8, 3, 1996, 0, 0, 3}, 5},
        ElapsedCase{"OneDayApart", {7, 3, 1996, 10, 0, 0}, {8, 3, 1996, 10, 0, 0}, 86400},
        ElapsedCase{"EndOfJanuary", {31, 1, 1997, 23, 59, 59}, {1, 2, 1997, 0, 0, 0}, 1},
        ElapsedCase{
            "EndOfFebruaryInALeapYear", {29, 2, 1996, 23, 59, 59}, {1, 3, 1996, 0, 0, 0}, 1},
        ElapsedCase{"EndOfFebruary", {28, 2, 1997, 23, 59, 59}, {1, 3, 1997, 0, 0, 0}, 1},
        ElapsedCase{"EndOfApril", {30, 4, 1997, 23, 59, 59}, {1, 5, 1997, 0, 0, 0}, 1},
        ElapsedCase{"EndOfYear", {31, 12, 1996, 23, 59, 58}, {1, 1, 1997, 0, 0, 2}, 4},
        ElapsedCase{"EndOfCentury", {31, 12, 1999, 23, 59, 59}, {1, 1, 2000, 0, 0, 0}, 1},
        ElapsedCase{
            "TwoDigitYearsAcrossTheCentury", {31, 12, 99, 23, 59, 59}, {1, 1, 0, 0, 0, 0}, 1},
        ElapsedCase{
            "LeapYearHasAnExtraDay", {28, 2, 2024, 12, 0, 0}, {1, 3, 2024, 12, 0, 0}, 2 * 86400},
        ElapsedCase{"PastTheSignedRangeStillGivesTheDuration",
                    {19, 1, 2038, 3, 14, 0},
                    {19, 1, 2038, 3, 15, 0},
                    60}),
    [](const ::testing::TestParamInfo<ElapsedCase>& param) { return param.param.name; });

struct YearCase {
  std::uint16_t given;
  std::uint16_t full;
  friend void PrintTo(const YearCase& c, std::ostream* os) { *os << c.given; }
};

class YearTest : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearTest, ShortYearsAreRaised) {
  const YearCase& c = GetParam();
  EXPECT_EQ(TimeStamp(7, 3, c.given, 9, 5, 0), TimeStamp(7, 3, c.full, 9, 5, 0));
}

// The pairs 70 to 1970 and 69 to 2069 fix the turning point: from 70 up a short year belongs to
// the 1900s, below that to the 2000s.
INSTANTIATE_TEST_SUITE_P(Years, YearTest,
                         ::testing::Values(YearCase{96, 1996}, YearCase{5, 2005},
                                           YearCase{70, 1970}, YearCase{69, 2069},
                                           YearCase{0, 2000}, YearCase{1996, 1996},
                                           YearCase{1900, 1900}));

TEST(TimeStampTest, CountsSecondsOfTheDay) {
  // 1 * 3600 + 2 * 60 + 3 = 3723; both stamps share a day, so the day part cancels out.
  EXPECT_EQ(TimeStamp(7, 3, 1996, 1, 2, 3) - TimeStamp(7, 3, 1996, 0, 0, 0), 3723);
}

TEST(TimeStampTest, KnownDayNumber) {
  // m = 4 * 3060 / 100 = 122, y = 1996 * 36525 / 100 = 729039, days = 122 + 729039 + 7 - 719606.
  EXPECT_EQ(TimeStamp(7, 3, 1996, 0, 0, 0), (122 + 729039 + 7 - 719606) * 86400);
}

TEST(TimeStampTest, DayZeroTakesTheClock) {
  std::int32_t before = CurrentTimeStamp();
  // Day 0 makes the other arguments irrelevant: a stamp really taken from May 1990 would lie far
  // before the first clock reading. The call must stay between the two readings, which bracket it.
  std::int32_t now = TimeStamp(0, 5, 1990, 1, 2, 3);
  std::int32_t after = CurrentTimeStamp();
  EXPECT_GE(ElapsedSeconds(before, now), 0);
  EXPECT_GE(ElapsedSeconds(now, after), 0);
  EXPECT_LE(ElapsedSeconds(before, after), 2);
}

}  // namespace
}  // namespace runvane
