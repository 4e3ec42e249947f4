// Map features kept for the end of the read: each comes back as the shape it
// was read with, heights and holes included, with its extent taken along it.
#include "map/map_feature_store.h"

#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <memory>
#include <string>

namespace {

using prepdxf::MapFeatureStore;
using prepdxf::StoredFeature;

std::unique_ptr<OGRGeometry> FromText(const std::string& wkt) {
  OGRGeometry* geometry = nullptr;
  EXPECT_EQ(OGRGeometryFactory::createFromWkt(wkt.c_str(), nullptr, &geometry), OGRERR_NONE) << wkt;
  return std::unique_ptr<OGRGeometry>(geometry);
}

std::string TextOf(const OGRGeometry& geometry) {
  char* text = nullptr;
  geometry.exportToWkt(&text, wkbVariantIso);
  std::string wkt = text;
  CPLFree(text);
  return wkt;
}

TEST(MapFeatureStore, ShapesComeBackAsRead) {
  const std::string shapes[] = {
      "LINESTRING (-5.3411392 36.1514494,-5.3413534 36.1514421,-5.341971 36.151421)",
      "MULTILINESTRING ((8 47,8.1 47),(8.2 47,8.3 47.1,8.4 47))",
      "POLYGON ((8 47,8.02 47,8.02 47.01,8 47.01,8 47))",
      "MULTIPOLYGON (((8.012 47.002,8.016 47.002,8.016 47.004,8.012 47.002),(8.013 47.0025,8.014 "
      "47.0025,8.014 47.0035,8.013 47.0025)),((1 1,2 1,2 2,1 1)))",
      "LINESTRING Z (0 0 432,10 0 433.5)",
      "POLYGON Z ((0 0 1,10 0 2,10 10 3,0 0 1))",
  };
  MapFeatureStore store;
  for (const std::string& wkt : shapes) {
    ASSERT_TRUE(store.Add(*FromText(wkt), true, StoredFeature{}));
  }
  for (std::size_t i = 0; i < std::size(shapes); ++i) {
    EXPECT_EQ(TextOf(*store.Geometry(i)), TextOf(*FromText(shapes[i])));
  }
  EXPECT_EQ(store.Points(), 3u + 5u + 5u + 12u + 2u + 4u);
  EXPECT_GE(store.MemoryBytes(), store.Points() * 16);
  // Points and collections of them are no shape of the table.
  EXPECT_FALSE(store.Add(*FromText("POINT (8 47)"), true, StoredFeature{}));
  EXPECT_EQ(store.Count(), std::size(shapes));
}

TEST(MapFeatureStore, ExtentAlongALineAcrossTheMeridian) {
  MapFeatureStore store;
  ASSERT_TRUE(store.Add(*FromText("LINESTRING (179.994 -16.69,-179.998 -16.689)"), true, {}));
  // In metres the same line, which keeps its numbers.
  ASSERT_TRUE(store.Add(*FromText("LINESTRING (179.994 -16.69,-179.998 -16.689)"), false, {}));
  const prepdxf::Envelope geographic = store.Feature(0).envelope;
  EXPECT_DOUBLE_EQ(geographic.minX, 179.994);
  EXPECT_NEAR(geographic.maxX, 180.002, 1e-9);
  EXPECT_DOUBLE_EQ(store.Feature(1).envelope.minX, -179.998);
  EXPECT_DOUBLE_EQ(store.Feature(1).envelope.maxX, 179.994);
  EXPECT_EQ(TextOf(*store.Geometry(0)), "LINESTRING (179.994 -16.69,-179.998 -16.689)");
}

TEST(MapFeatureStore, Texts) {
  MapFeatureStore store;
  const std::uint32_t ref = store.AddText("09-27");
  EXPECT_EQ(store.Text(ref), "09-27");
  EXPECT_FALSE(store.Text(prepdxf::kNoText));
}

}  // namespace
