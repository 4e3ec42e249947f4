// The local projection made straight through PROJ gives the very numbers
// GDAL's transformation gives for the same origin, to the last bit, so that
// a drawing is the same whichever makes it; points beyond +-180/+-90 fail.
#include "geo/aeqd_projection.h"

#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <memory>

#include "geo/local_projection.h"
#include "input/gdal_session.h"

namespace {

// Projects the same points through AeqdProjection, which overwrites the coordinates it is given,
// and through LocalProjection, which fills separate outputs, and compares the two. A second test
// projects a whole geometry in place and tries coordinates out of range. GDAL is started once for
// the suite, before either test runs.
class AeqdProjectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepdxf::StartGdal(5); }
};

TEST_F(AeqdProjectionTest, TheNumbersOfGdalsTransformation) {
  const std::pair<double, double> origins[] = {
      {47.005, 8.01}, {36.15161944444444, -5.347413888888889},
      {-16.69, 180},  {-16.69, -179.99},
      {69.5, 25.3},   {-54.8, -68.3}};
  for (auto [lat, lon] : origins) {
    const prepdxf::GeoOrigin origin = *prepdxf::GeoOrigin::FromDegrees(lat, lon);
    const prepdxf::AeqdProjection direct(origin);
    const prepdxf::LocalProjection gdal(origin);
    ASSERT_TRUE(direct.Valid());
    for (auto [dLat, dLon] : {std::pair{0.0, 0.0}, {0.01, 0.02}, {-0.03, 0.004}, {0.2, -0.3}}) {
      double x = origin.Longitude() + dLon;
      double y = origin.Latitude() + dLat;
      // A step over the antimeridian is wrapped: from origin 180, a step of 0.02 gives 180.02,
      // which becomes -179.98.
      if (x > 180) x -= 360;
      if (x < -180) x += 360;
      double gx = 0;
      double gy = 0;
      // Must run before the direct projection, which replaces x and y by its results.
      ASSERT_TRUE(gdal.Project(x, y, gx, gy));
      ASSERT_TRUE(direct.Project(&x, &y, 1, 1));
      // EXPECT_EQ compares doubles exactly; EXPECT_DOUBLE_EQ would let the last bits differ.
      EXPECT_EQ(x, gx) << lat << "," << lon << " + " << dLat << "," << dLon;
      EXPECT_EQ(y, gy) << lat << "," << lon << " + " << dLat << "," << dLon;
    }
  }
}

TEST_F(AeqdProjectionTest, GeometriesAndPointsBeyondTheEarth) {
  // The origin takes latitude first, the WKT below longitude first.
  const prepdxf::AeqdProjection projection(*prepdxf::GeoOrigin::FromDegrees(47, 8));
  OGRGeometry* made = nullptr;
  ASSERT_EQ(OGRGeometryFactory::createFromWkt(
                "MULTIPOLYGON (((8 47,8.01 47,8.01 47.01,8 47)),((8 47,8 47.001,7.999 47,8 47)))",
                nullptr, &made),
            OGRERR_NONE);
  std::unique_ptr<OGRGeometry> polygons(made);
  ASSERT_TRUE(projection.Project(*polygons));
  const OGRLinearRing& ring = *polygons->toMultiPolygon()->getGeometryRef(0)->getExteriorRing();
  EXPECT_EQ(ring.getX(0), 0);
  EXPECT_EQ(ring.getY(0), 0);
  // 0.01 degrees of longitude shrink with the cosine of the latitude: about 1113 m at the equator,
  // 760 m at 47 degrees.
  EXPECT_NEAR(ring.getX(1), 760, 1);
  for (auto [x, y] : {std::pair{180.5, 47.0}, {8.0, 90.5}, {-181.0, 0.0}}) {
    EXPECT_FALSE(projection.Project(&x, &y, 1, 1));
  }
}

}  // namespace
