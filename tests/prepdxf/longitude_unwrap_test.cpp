// Longitudes near the 180th meridian taken within half a turn of their
// neighbours.
#include "geo/longitude_unwrap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using prepdxf::NormalisedLongitude;
using prepdxf::UnwrappedLongitude;

TEST(LongitudeUnwrap, WithinHalfATurn) {
  // Whole turns are added until the longitude lies within 180 of the second value: 8.01 is 180.01
  // away from -172, so it becomes 8.01 - 360 = -351.99. At exactly half a turn, 540 around 0, the
  // lower value -180 is expected.
  const struct {
    double longitude, around, unwrapped;
  } cases[] = {
      {-179.99, 179.99, 180.01}, {179.99, -179.99, -180.01}, {8.01, 8, 8.01},
      {8.01, -172, -351.99},     {-170, 170, 190},           {540, 0, -180},
      {-5.35, 175, 354.65},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(UnwrappedLongitude(c.longitude, c.around), c.unwrapped, 1e-9)
        << c.longitude << " around " << c.around;
  }
  // The normal range leaves out -180 and includes 180, so the meridian has one spelling.
  for (auto [longitude, normal] : std::vector<std::pair<double, double>>{
           {180.01, -179.99}, {-180.01, 179.99}, {180, 180}, {-180, 180}, {541, -179}, {8, 8}}) {
    EXPECT_NEAR(NormalisedLongitude(longitude), normal, 1e-9) << longitude;
  }
}

TEST(LongitudeUnwrap, ALineAcrossTheMeridianStaysOnePiece) {
  // A runway on Taveuni, drawn west to east across 180.
  std::vector<double> xy = {179.994, -16.69, 179.999, -16.69, -179.998, -16.689, -179.99, -16.688};
  // Works in place on longitude, latitude pairs: -179.998 becomes 180.002, and the latitudes stay
  // as they are.
  prepdxf::UnwrapAlong(xy);
  const std::vector<double> unwrapped = {179.994, -16.69,  179.999, -16.69,
                                         180.002, -16.689, 180.01,  -16.688};
  ASSERT_EQ(xy.size(), unwrapped.size());
  for (std::size_t i = 0; i < xy.size(); ++i) EXPECT_NEAR(xy[i], unwrapped[i], 1e-9) << i;
}

}  // namespace
