// What belongs to each aerodrome of a map: an area's features and the roads
// near it, a point's own runways, taxiways and aprons and the roads near
// them, and nothing of the town or of the next field.
#include "map/aerodrome_bounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/gdal_session.h"
#include "map_run.h"

namespace {

using namespace prepdxf_test;
using prepdxf::BoundKind;

class AerodromeBoundsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { prepdxf::StartGdal(5); }

  // Reads a fixture and bounds each of its aerodromes; the ids of each
  // bound's features, as "w101".
  struct Bounded {
    std::vector<prepdxf::AerodromeBound> bounds;
    std::vector<std::vector<std::string>> ids;
  };
  Bounded Bound(const std::string& name) {
    GDALDatasetUniquePtr dataset = prepdxf::OpenDrawing(kMapDir + name);
    EXPECT_TRUE(dataset) << name;
    Bounded bounded;
    if (!dataset) return bounded;
    prepdxf::MapReadSettings settings;
    settings.rows = &rows_;
    settings.maxFeatures = 1000;
    read_ = prepdxf::ReadMap(*dataset, settings);
    prepdxf::AerodromeBounder bounder(read_, rows_);
    for (std::size_t i = 0; i < read_.aerodromes.size(); ++i) {
      bounded.bounds.push_back(bounder.Bound(i));
      std::vector<std::string> ids;
      for (std::uint32_t feature : bounded.bounds.back().features) {
        const prepdxf::MapId id = read_.features.Feature(feature).id;
        ids.push_back(id.kind + std::to_string(id.number));
      }
      bounded.ids.push_back(ids);
    }
    return bounded;
  }

  const std::vector<prepdxf::TagRow> rows_ = prepdxf::AirportRows();
  prepdxf::MapRead read_;
};

TEST_F(AerodromeBoundsTest, ANodeInATownIsBoundedByItsOwnFeatures) {
  const Bounded town = Bound("town.osm");
  ASSERT_EQ(town.bounds.size(), 1u);
  EXPECT_EQ(town.bounds[0].kind, BoundKind::Features);
  // Runway, taxiway and apron; the strip 9.6 km away is not among them.
  EXPECT_EQ(town.bounds[0].bounding.size(), 3u);
  // Its own service road and the access road within 500 m of them come; the
  // town's streets and yards from 1 km on, and the other strip, stay away.
  // They come in the order GDAL reads them: lines before the areas.
  EXPECT_EQ(town.ids[0], (std::vector<std::string>{"w100", "w101", "w103", "w104", "w102"}));
  EXPECT_DOUBLE_EQ(town.bounds[0].centreX, 9.3);
  EXPECT_DOUBLE_EQ(town.bounds[0].centreY, 47.1);
}

TEST_F(AerodromeBoundsTest, AreasPointsAndAPointWithNothingAround) {
  const Bounded three = Bound("three.osm");
  // The nodes come first, as in every extract.
  ASSERT_EQ(three.bounds.size(), 4u);
  EXPECT_EQ(three.bounds[0].kind, BoundKind::Features);
  EXPECT_EQ(three.ids[0], (std::vector<std::string>{"w106"}));
  EXPECT_EQ(three.bounds[1].kind, BoundKind::Radius);
  EXPECT_TRUE(three.ids[1].empty());
  EXPECT_EQ(three.bounds[1].size, 0);
  EXPECT_EQ(three.bounds[2].kind, BoundKind::Area);
  EXPECT_EQ(three.ids[2], (std::vector<std::string>{"w101", "w102"}));
  EXPECT_EQ(three.bounds[3].kind, BoundKind::Area);
  EXPECT_EQ(three.ids[3], (std::vector<std::string>{"w104", "w105"}));
  EXPECT_GT(three.bounds[3].size, three.bounds[2].size);
  EXPECT_NEAR(three.bounds[3].size, 3000.0 * 3000.0, 3000.0 * 3000.0 * 0.01);
}

TEST_F(AerodromeBoundsTest, AcrossTheMeridian) {
  const Bounded island = Bound("antimeridian.osm");
  ASSERT_EQ(island.bounds.size(), 1u);
  EXPECT_EQ(island.ids[0], (std::vector<std::string>{"w101", "w102"}));
  // The centre lies on the meridian, not half the earth away.
  EXPECT_NEAR(std::abs(island.bounds[0].centreX), 180, 1e-6);
  EXPECT_NEAR(island.bounds[0].centreY, -16.69, 1e-6);
  EXPECT_NEAR(island.bounds[0].size, 1800.0 * 600.0, 1800.0 * 600.0 * 0.01);
}

}  // namespace
