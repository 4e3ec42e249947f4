// The number texts of the emitters: coordinates in their columns, counts that
// never wrap, and the rounded dot step.
#include "emitter_text.h"

#include <gtest/gtest.h>

namespace {

// Halves go to the even neighbour: -35.5 gives -36, but 12.5 gives 12. A text longer than its
// column loses its last characters, so -1000000001 with 11 becomes -100000000.
TEST(EmitterTextTest, CoordinatesAreRoundedHalvesToEvenAndCut) {
  EXPECT_EQ(runvane::CoordinateText(120.4, 10).view(), "       120");
  EXPECT_EQ(runvane::CoordinateText(-35.5, 10).view(), "       -36");
  EXPECT_EQ(runvane::CoordinateText(12.5, 9).view(), "       12");
  EXPECT_EQ(runvane::CoordinateText(-1000000001.0, 10).view(), "-100000000");
  EXPECT_EQ(runvane::CoordinateText(123456789.0, 9).view(), "123456789");
}

// 65536 and 4294967296 are the first values that no longer fit in 16 and 32 bits.
TEST(EmitterTextTest, CountsAreNotCutAndDoNotWrap) {
  EXPECT_EQ(runvane::CountText(1).view(), "1");
  EXPECT_EQ(runvane::CountText(65536).view(), "65536");
  EXPECT_EQ(runvane::CountText(4294967296u).view(), "4294967296");
  EXPECT_EQ(runvane::CountColumn(7, 6).view(), "     7");
  EXPECT_EQ(runvane::CountColumn(123456, 6).view(), "123456");
  EXPECT_EQ(runvane::CountColumn(1234567, 6).view(), "1234567");
}

// Halves go up, towards the larger number: 2.5 gives 3, but -2.5 gives -2. The value just below
// 0.5 must give 0, although adding 0.5 to it in double arithmetic yields exactly 1.
TEST(EmitterTextTest, FixedPointRoundsHalvesUpAndKeepsLongNumbers) {
  EXPECT_EQ(runvane::FixedPointText(11.0, 6).view(), "    11");
  EXPECT_EQ(runvane::FixedPointText(2.5, 6).view(), "     3");
  EXPECT_EQ(runvane::FixedPointText(3.5, 6).view(), "     4");
  EXPECT_EQ(runvane::FixedPointText(2.4999, 6).view(), "     2");
  EXPECT_EQ(runvane::FixedPointText(0.49999999999999994, 6).view(), "     0");
  EXPECT_EQ(runvane::FixedPointText(-2.5, 6).view(), "    -2");
  EXPECT_EQ(runvane::FixedPointText(13785838.39, 6).view(), "13785838");
  EXPECT_EQ(runvane::FixedPointText(6074000999.5, 6).view(), "6074001000");
}

}  // namespace
