// GDAL's messages as the user reads them: no paths or lines of GDAL's own
// sources, no advice about its configuration settings.
#include "input/gdal_message_text.h"

#include <gtest/gtest.h>

#include <string>

#include "prepdxf_run.h"

namespace {

using namespace prepdxf_test;

struct MessageCase {
  const char* label;
  const char* gdal;
  const char* shown;
};

class UserMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(UserMessageTest, InTheUsersWords) {
  EXPECT_EQ(prepdxf::UserMessage(GetParam().gdal), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, UserMessageTest,
    testing::Values(
        MessageCase{"SourcePathAndLine",
                    "./ogr/ogrsf_frmts/dxf/ogrdxflayer.cpp, 2151: error at line 5734 of a.dxf",
                    "error at line 5734 of a.dxf"},
        MessageCase{"SettingAdvice",
                    "Non closed ring detected. To avoid accepting it, set the "
                    "OGR_GEOMETRY_ACCEPT_UNCLOSED_RING configuration option to NO",
                    "Non closed ring detected."},
        MessageCase{"SettingNamedAlone",
                    "Too many features. Set DXF_FEATURE_LIMIT_PER_BLOCK to -1 to read them all.",
                    "Too many features."},
        MessageCase{"SettingWithItsValue",
                    "Unsupported node id value (-1). Use OSM_USE_CUSTOM_INDEXING=NO",
                    "Unsupported node id value (-1)."},
        // The map reader names a line of its own source, not of the file;
        // a line of an XML file is the user's.
        MessageCase{"ParserSourceLine", "Parsing error occurred at line 1885",
                    "Parsing error occurred: the file is damaged or cut short"},
        MessageCase{"FileLineStays",
                    "XML parsing of OSM file failed : unclosed token at line 33, column 2",
                    "XML parsing of OSM file failed : unclosed token at line 33, column 2"},
        MessageCase{"PlainTextStays", "Failed to open file in.gpkg: Permission denied",
                    "Failed to open file in.gpkg: Permission denied"},
        MessageCase{"NothingLeft", "ogrdxflayer.cpp:12:", "no details given"}),
    [](const testing::TestParamInfo<MessageCase>& param) {
      return std::string(param.param.label);
    });

// GDAL's warning about a ring that does not close, in a whole run: it names
// a setting, and the run's own note takes its place.
TEST(UserMessage, GdalWarningsLeaveOutTheirSettings) {
  ScratchDir dir;
  WriteBytes(dir.File("open.geojson"),
             R"({"type": "FeatureCollection", "crs": {"type": "name", "properties": {"name":)"
             R"( "urn:ogc:def:crs:EPSG::32632"}}, "features": [{"type": "Feature", "properties":)"
             R"( {"Layer": "A"}, "geometry": {"type": "Polygon", "coordinates": [[[500000,)"
             R"( 5200000], [500100, 5200000], [500100, 5200100]]]}}]})");
  RunResult run = RunPrepdxf({"open.geojson", "out.dxf", "--layer", "A=4"}, dir.path().string());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Note: an outline left open is closed from its last point back to its "
                         "first (1 outlines)\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Non closed ring"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("OGR_"), std::string::npos) << run.out;
}

}  // namespace
