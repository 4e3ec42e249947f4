// Local metres against the geodesic: within 5 km of the origin, the projected
// distance of two points agrees with their distance on the ellipsoid within
// 0.1 %, at the equator, 45 and 70 degrees, in both hemispheres and on both
// sides of the 180 degree meridian.
#include "geo/local_projection.h"

#include <geodesic.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <vector>

#include "input/gdal_session.h"

namespace {

constexpr double kWgs84A = 6378137;
constexpr double kWgs84F = 1 / 298.257223563;

struct LatLon {
  double lat;
  double lon;
};

class ProjectionAccuracy : public testing::Test {
 protected:
  // GDAL runs for the whole suite, started before its first test and stopped after its last, so
  // the projections of both tests are made and used while it is up.
  static void SetUpTestSuite() { prepdxf::StartGdal(5); }
  static void TearDownTestSuite() { prepdxf::StopGdal(); }

  // The geodesic solver must be initialised before Direct or GeodesicDistance read it.
  void SetUp() override { geod_init(&geod_, kWgs84A, kWgs84F); }

  // Solves the direct geodesic problem: the azimuth is in degrees clockwise from north. The
  // longitude comes back within -180 to 180, so a point reached across the meridian changes sign,
  // and Project has to cope with that jump.
  LatLon Direct(const LatLon& from, double azimuth, double metres) const {
    LatLon to{};
    geod_direct(&geod_, from.lat, from.lon, azimuth, metres, &to.lat, &to.lon, nullptr);
    return to;
  }

  double GeodesicDistance(const LatLon& a, const LatLon& b) const {
    double metres = 0;
    geod_inverse(&geod_, a.lat, a.lon, b.lat, b.lon, &metres, nullptr, nullptr);
    return metres;
  }

  geod_geodesic geod_{};
};

TEST_F(ProjectionAccuracy, DistancesWithinFiveKilometresAgreeWithTheGeodesic) {
  // 0.001 degrees is about 111 m at the equator, so around {0.001, 179.999} the points 250 m out
  // already lie across both the equator and the 180 degree meridian.
  const std::vector<LatLon> origins = {{0, 0},      {0.001, 179.999}, {45, 9},  {-45, -70},
                                       {70, -180},  {-70, 180},       {70, 25}, {-70.5, -179.99},
                                       {45.5, 180}, {-0.5, -179.995}};
  const std::vector<double> azimuths = {0, 37, 90, 133, 180, 222, 270, 315};
  const std::vector<double> distances = {10, 250, 1000, 2500, 4999};
  double worst = 0;
  for (const LatLon& o : origins) {
    SCOPED_TRACE(testing::Message() << "origin " << o.lat << "," << o.lon);
    std::optional<prepdxf::GeoOrigin> origin = prepdxf::GeoOrigin::FromDegrees(o.lat, o.lon);
    ASSERT_TRUE(origin);
    prepdxf::LocalProjection projection(*origin);
    // Points are laid out around the degrees the origin reports, not those passed in, so that a
    // change made by FromDegrees cannot pass for a projection error.
    const LatLon centre{origin->Latitude(), origin->Longitude()};
    // Starting at 1 makes the checks against 0 fail if Project returns true without setting them.
    double x0 = 1;
    double y0 = 1;
    ASSERT_TRUE(projection.Project(centre.lon, centre.lat, x0, y0));
    EXPECT_NEAR(x0, 0, 1e-6);
    EXPECT_NEAR(y0, 0, 1e-6);
    std::vector<LatLon> points;
    for (double azimuth : azimuths) {
      for (double distance : distances) points.push_back(Direct(centre, azimuth, distance));
    }
    std::vector<std::pair<double, double>> projected;
    for (const LatLon& p : points) {
      double x = 0;
      double y = 0;
      ASSERT_TRUE(projection.Project(p.lon, p.lat, x, y));
      // The farthest points are 4999 m out, which leaves 2 m for distortion; a point placed on the
      // wrong side of the world stops the test here.
      ASSERT_LT(std::hypot(x, y), 5001);
      projected.emplace_back(x, y);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        double geodesic = GeodesicDistance(points[i], points[j]);
        // Keeps the relative error from dividing by almost nothing. The closest pair, 10 m out at
        // azimuths 0 and 37, is about 6.3 m apart.
        if (geodesic < 1) continue;
        double planar = std::hypot(projected[i].first - projected[j].first,
                                   projected[i].second - projected[j].second);
        double error = std::fabs(planar - geodesic) / geodesic;
        worst = std::max(worst, error);
        // For a pair 5000 m apart this allows 5 m.
        ASSERT_LT(error, 0.001) << i << " " << j << ": " << planar << " against " << geodesic;
      }
    }
  }
  std::cout << "worst relative distance error: " << worst << "\n";
}

// Distances alone would also agree in a mirrored or turned plane, so this test pins the axes:
// azimuth 90 must give x = 1000, y = 0, and azimuth 180 x = 0, y = -1000.
TEST_F(ProjectionAccuracy, XIsEastAndYIsNorth) {
  for (const LatLon& o : std::vector<LatLon>{{47, 8}, {-33.9, 151.2}, {64.1, -21.9}, {0, 180}}) {
    SCOPED_TRACE(testing::Message() << "origin " << o.lat << "," << o.lon);
    prepdxf::LocalProjection projection(*prepdxf::GeoOrigin::FromDegrees(o.lat, o.lon));
    for (double azimuth : {0.0, 90.0, 180.0, 270.0}) {
      LatLon p = Direct(o, azimuth, 1000);
      double x = 0;
      double y = 0;
      ASSERT_TRUE(projection.Project(p.lon, p.lat, x, y));
      // The projection is equidistant from its centre: 1000 m at the azimuth.
      EXPECT_NEAR(x, 1000 * std::sin(azimuth * std::numbers::pi / 180), 1e-3) << azimuth;
      EXPECT_NEAR(y, 1000 * std::cos(azimuth * std::numbers::pi / 180), 1e-3) << azimuth;
    }
  }
}

}  // namespace
