// The origin: parsed in decimal degrees, kept to 0.01 arc-second, and given
// as degrees, minutes and seconds with its hemispheres.
#include "geo/geo_origin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prepdxf::GeoOrigin;

struct PartsCase {
  const char* text;
  const char* latitude;  // degrees minutes seconds, then S when negative
  const char* longitude;
};

// The sign is a flag of its own and goes last, because zero degrees could not carry it: -0.5 has
// the parts 0, 30 and 0.00 and gives "0 30 0.00 -".
std::string PartsText(const GeoOrigin::Sexagesimal& parts) {
  return std::string(parts.degrees.view()) + " " + std::string(parts.minutes.view()) + " " +
         std::string(parts.seconds.view()) + (parts.negative ? " -" : "");
}

// -33.9461 leaves 0.9461 * 60 = 56.766 minutes, then 0.766 * 60 = 45.96 seconds. -0.000001 is
// 0.0036 seconds, which rounds to zero and loses its sign.
TEST(GeoOrigin, DegreesMinutesSeconds) {
  for (const PartsCase& c : {
           PartsCase{"47.005,8.01", "47 0 18.00", "8 0 36.00"},
           PartsCase{"-33.9461,151.1772", "33 56 45.96 -", "151 10 37.92"},
           PartsCase{"0,-0.5", "0 0 0.00", "0 30 0.00 -"},
           // 59.999 seconds round up into the next minute and degree.
           PartsCase{"45.99999972,-9.99999972", "46 0 0.00", "10 0 0.00 -"},
           PartsCase{"45.9999972,10.0000028", "45 59 59.99", "10 0 0.01"},
           PartsCase{"-0.000001,179.9999999", "0 0 0.00", "180 0 0.00"},
           PartsCase{"90,-180", "90 0 0.00", "180 0 0.00 -"},
           PartsCase{"1e1,-2E-1", "10 0 0.00", "0 12 0.00 -"},
       }) {
    std::optional<GeoOrigin> origin = GeoOrigin::Parse(c.text);
    ASSERT_TRUE(origin) << c.text;
    EXPECT_EQ(PartsText(origin->LatitudeParts()), c.latitude) << c.text;
    EXPECT_EQ(PartsText(origin->LongitudeParts()), c.longitude) << c.text;
  }
}

TEST(GeoOrigin, RoundedDegreesAreTheOnesUsed) {
  // 47.45831112 degrees are 170849.920032 seconds, kept as 170849.92, so the degrees handed out
  // differ from those typed but agree with the printed parts.
  std::optional<GeoOrigin> origin = GeoOrigin::Parse("47.45831112,-8.55550001");
  ASSERT_TRUE(origin);
  // 47 27 29.92 and 8 33 19.80 exactly.
  EXPECT_DOUBLE_EQ(origin->Latitude(), (47 * 3600 + 27 * 60 + 29.92) / 3600);
  EXPECT_DOUBLE_EQ(origin->Longitude(), -(8 * 3600 + 33 * 60 + 19.80) / 3600);
  EXPECT_EQ(std::string(origin->Text().view()),
            "47 27 29.92 N, 8 33 19.80 W (47.45831111111111, -8.5555)");
}

// Both numbers must be there, finite and in range, parted by one comma with nothing after them. A
// blank before the comma, a leading plus and 8e400, which overflows a double, are refused too.
TEST(GeoOrigin, RefusedTexts) {
  for (const char* text : {"", "47", "47,", ",8", "47;8", "91,8", "-90.1,8", "47,180.5", "47,-181",
                           "nan,8", "inf,8", "47,8,", "47 ,8", "47,8e400", "+47,8"}) {
    EXPECT_FALSE(GeoOrigin::Parse(text)) << text;
  }
}

}  // namespace
