// Numbers from map tags: widths and elevations as mappers write them, the
// values that are no number, those beyond what a runway or an aerodrome can
// be, and the metres as the CFG writes them.
#include "base/tag_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prepdxf::MeasureProblem;
using prepdxf::ParseMeasure;

// One tag text and what ParseMeasure should make of it. The text is a std::string so that a row
// can build its 300 digits in place.
struct MeasureCase {
  std::string text;
  // Rows without a number and the rows of 300 digits carry a 0 here that the loops leave
  // uncompared.
  double metres;  // when readable
  MeasureProblem problem;
};

// The bounds apply to the metres, after the unit is converted: 150 ft is 150 * 0.3048 = 45.72 and
// passes, 1000 ft is 304.8 and does not. Both ends, 3 and 300, belong to the range. Zero and
// negative widths are still numbers, so they count as OutOfBounds and not as NotANumber.
TEST(TagNumbers, WidthsAsMappersWriteThem) {
  const MeasureCase cases[] = {
      {"45", 45, MeasureProblem::None},
      {" 45.5 ", 45.5, MeasureProblem::None},
      {"45 m", 45, MeasureProblem::None},
      {"45m", 45, MeasureProblem::None},
      {"150 ft", 45.72, MeasureProblem::None},
      {"150 FT", 45.72, MeasureProblem::None},
      {"150'", 45.72, MeasureProblem::None},
      {"100 feet", 30.48, MeasureProblem::None},
      {"3", 3, MeasureProblem::None},
      {"300", 300, MeasureProblem::None},
      // Beyond what a runway is wide.
      {"2.9", 2.9, MeasureProblem::OutOfBounds},
      {"301", 301, MeasureProblem::OutOfBounds},
      {"0", 0, MeasureProblem::OutOfBounds},
      {"-45", -45, MeasureProblem::OutOfBounds},
      {"2147483648", 2147483648.0, MeasureProblem::OutOfBounds},
      {"1000 ft", 304.8, MeasureProblem::OutOfBounds},
      {std::string(300, '9'), 0, MeasureProblem::OutOfBounds},
      // No number at all.
      {"", 0, MeasureProblem::NotANumber},
      {"wide", 0, MeasureProblem::NotANumber},
      {"45;60", 0, MeasureProblem::NotANumber},
      {"45,5", 0, MeasureProblem::NotANumber},
      {"4.5e1", 0, MeasureProblem::NotANumber},
      {"45 km", 0, MeasureProblem::NotANumber},
      {".5", 0, MeasureProblem::NotANumber},
      {"45.", 0, MeasureProblem::NotANumber},
      {"+45", 0, MeasureProblem::NotANumber},
      {"nan", 0, MeasureProblem::NotANumber},
      {"inf", 0, MeasureProblem::NotANumber},
      {"0x2D", 0, MeasureProblem::NotANumber},
      {"45 m m", 0, MeasureProblem::NotANumber},
  };
  for (const MeasureCase& c : cases) {
    const prepdxf::TagMeasure measure = ParseMeasure(c.text, prepdxf::kRunwayWidthBounds);
    EXPECT_EQ(measure.problem, c.problem) << '"' << c.text << '"';
    // A value out of bounds still comes back in metres, so 2.9 and 301 are compared too. The
    // length test leaves out the row of 300 digits.
    if (c.problem != MeasureProblem::NotANumber && c.text.size() < 20) {
      EXPECT_NEAR(measure.metres, c.metres, 1e-9) << '"' << c.text << '"';
    }
  }
}

// The same parser with wider bounds that include -500 and 9000. The limit is again in metres:
// 30000 ft becomes 9144 and is refused.
TEST(TagNumbers, ElevationsBelowAndAboveTheSea) {
  const MeasureCase cases[] = {
      {"432", 432, MeasureProblem::None},
      {"-378", -378, MeasureProblem::None},
      {"1410 ft", 429.768, MeasureProblem::None},
      {"0", 0, MeasureProblem::None},
      {"-500", -500, MeasureProblem::None},
      {"9000", 9000, MeasureProblem::None},
      {"-501", -501, MeasureProblem::OutOfBounds},
      {"9001", 9001, MeasureProblem::OutOfBounds},
      {"30000 ft", 9144, MeasureProblem::OutOfBounds},
      {std::string(300, '1'), 0, MeasureProblem::OutOfBounds},
      {"432;440", 0, MeasureProblem::NotANumber},
      {"approx. 400", 0, MeasureProblem::NotANumber},
  };
  for (const MeasureCase& c : cases) {
    const prepdxf::TagMeasure measure = ParseMeasure(c.text, prepdxf::kElevationBounds);
    EXPECT_EQ(measure.problem, c.problem) << '"' << c.text << '"';
    if (c.problem != MeasureProblem::NotANumber && c.text.size() < 20) {
      EXPECT_NEAR(measure.metres, c.metres, 1e-9) << '"' << c.text << '"';
    }
  }
}

TEST(TagNumbers, MetresAsTheCfgWritesThem) {
  const std::pair<double, const char*> cases[] = {
      {432, "432"},  {429.768, "429.77"}, {12.5, "12.5"},  {-3.5, "-3.5"},     {0, "0"},
      {-0.001, "0"}, {9000, "9000"},      {0.126, "0.13"}, {-378.004, "-378"},
  };
  for (auto [metres, text] : cases) {
    EXPECT_EQ(prepdxf::MetresText(metres).view(), text) << metres;
  }
}

}  // namespace
