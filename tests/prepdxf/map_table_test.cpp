// The map table: which tags take which row, --tag rows, and the tag lists in
// which GDAL's map reader hands the tags over.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "feature_tags.h"
#include "map_options.h"
#include "map_tags.h"

namespace {

using prepdxf::FeatureClass;
using prepdxf::TagRow;
using prepdxf::WrittenKind;
using Tags = std::map<std::string, std::string, std::less<>>;

// The callback answers nullopt for a tag that is not in the map, which keeps a missing tag
// distinct from one with an empty value. The transparent std::less<> lets find take the
// string_view without building a string first. The result is a pointer to a row, so the vector
// passed in has to outlive its use.
const TagRow* Find(const std::vector<TagRow>& rows, FeatureClass shape, const Tags& tags) {
  return prepdxf::FindRow(rows, shape, [&tags](std::string_view key) -> std::optional<std::string> {
    auto found = tags.find(key);
    if (found == tags.end()) return std::nullopt;
    return found->second;
  });
}

// One lookup and the row expected from it. When key is null the test stops before comparing kind,
// buffered and insideOnly, so kByKey in those cases is only a filler.
struct RowCase {
  Tags tags;
  FeatureClass shape;
  const char* key;  // nullptr: no row takes it
  WrittenKind kind;
  bool buffered = false;
  bool insideOnly = false;
};

TEST(MapTable, AirportRows) {
  using enum FeatureClass;
  using enum WrittenKind;
  // The shape decides as much as the tag: an apron area takes key 4, while an apron line takes no
  // row. A runway line still resolves to areas under key 2, with bufferByWidth set. The AEROWAY
  // and Apron cases pin down that keys and values match case-sensitively.
  const std::vector<RowCase> cases = {
      {{{"aeroway", "apron"}}, kArea, "4", kAreas},
      {{{"aeroway", "apron"}}, kLine, nullptr, kByKey},
      {{{"aeroway", "taxiway"}}, kArea, "1", kAreas},
      {{{"aeroway", "taxilane"}}, kArea, "1", kAreas},
      {{{"aeroway", "taxiway"}}, kLine, "1", kLines},
      {{{"aeroway", "taxilane"}}, kLine, "1", kLines},
      {{{"aeroway", "runway"}}, kArea, "2", kAreas},
      {{{"aeroway", "runway"}, {"width", "45"}}, kLine, "2", kAreas, true},
      {{{"aeroway", "holding_position"}}, kLine, "4", kLines},
      {{{"aeroway", "stopway"}}, kLine, "4", kLines},
      {{{"highway", "service"}}, kLine, "3", kLines},
      {{{"highway", "footway"}}, kLine, "3", kLines, false, true},
      {{{"highway", "service"}}, kArea, nullptr, kByKey},
      {{{"aeroway", "aerodrome"}}, kArea, nullptr, kByKey},
      {{{"building", "hangar"}}, kArea, nullptr, kByKey},
      {{{"aeroway", "apron"}}, kOther, nullptr, kByKey},
      {{{"AEROWAY", "apron"}}, kArea, nullptr, kByKey},
      {{{"aeroway", "Apron"}}, kArea, nullptr, kByKey},
  };
  for (const RowCase& c : cases) {
    const TagRow* row = Find(prepdxf::AirportRows(), c.shape, c.tags);
    // Uses the first tag in sorted order, so a case needs at least one tag. The runway line is
    // labelled aeroway=runway because aeroway sorts before width.
    std::string label = c.tags.begin()->first + "=" + c.tags.begin()->second + " shape " +
                        std::to_string(static_cast<int>(c.shape));
    if (c.key == nullptr) {
      EXPECT_EQ(row, nullptr) << label;
      continue;
    }
    // An assertion rather than an expectation, because the checks below dereference row. A failure
    // here ends the test and leaves the remaining cases unchecked.
    ASSERT_NE(row, nullptr) << label;
    EXPECT_EQ(row->layerKey.view(), c.key) << label;
    EXPECT_EQ(prepdxf::ResolvedKind(*row), c.kind) << label;
    EXPECT_EQ(row->bufferByWidth, c.buffered) << label;
    EXPECT_EQ(row->insideAerodromeOnly, c.insideOnly) << label;
  }
}

TEST(MapTable, TagRowsOverrideAndAdd) {
  prepdxf::MapOptions options;
  std::string problem;
  // The apron and taxiway rows compete with AirportRows, which gives areas of these keys 4 and 1.
  // The building row has no counterpart there, and its * has to match the value shed below.
  for (const char* text : {"aeroway=apron=2", "building=*=4:areas", "aeroway=taxiway=5"}) {
    TagRow row;
    ASSERT_TRUE(prepdxf::ParseTagRow(text, row, problem)) << problem;
    options.extraRows.push_back(row);
  }
  // Held in a local because the pointers found below are used until the end of the test, so the
  // vector must stay alive and unchanged.
  const std::vector<TagRow> rows = options.Rows();
  using enum FeatureClass;
  const TagRow* apron = Find(rows, kArea, {{"aeroway", "apron"}});
  ASSERT_NE(apron, nullptr);
  EXPECT_EQ(apron->layerKey.view(), "2");
  // The option text named no kind, so areas is derived from key 2 by ResolvedKind.
  EXPECT_EQ(prepdxf::ResolvedKind(*apron), WrittenKind::kAreas);
  // A --tag row takes lines as well as areas; key 2 writes areas only.
  EXPECT_EQ(Find(rows, kLine, {{"aeroway", "apron"}}), apron);
  const TagRow* building = Find(rows, kLine, {{"building", "shed"}});
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->layerKey.view(), "4");
  // The :areas suffix settles the kind even though the feature looked up is a line and key 4 alone
  // would leave it open.
  EXPECT_EQ(prepdxf::ResolvedKind(*building), WrittenKind::kAreas);
  // Key 5 is read only as lines: a taxiway area becomes its outline.
  const TagRow* taxiway = Find(rows, kArea, {{"aeroway", "taxiway"}});
  ASSERT_NE(taxiway, nullptr);
  EXPECT_EQ(taxiway->layerKey.view(), "5");
  EXPECT_EQ(prepdxf::ResolvedKind(*taxiway), WrittenKind::kLines);
  // Rows the extra rows leave alone keep their own key.
  EXPECT_EQ(Find(rows, kLine, {{"highway", "service"}})->layerKey.view(), "3");
}

TEST(MapTable, TagRowKinds) {
  struct Case {
    const char* text;
    const char* key;
    WrittenKind kind;
  };
  // A suffix wins over the key: 3 alone resolves to lines, but 3:areas to areas. Key 4 without a
  // suffix stays kByKey. Only the first two equals signs split the text, so a=b=c=7 yields the
  // layer key c=7.
  for (const Case& c :
       {Case{"a=b=4", "4", WrittenKind::kByKey}, Case{"a=b=4:lines", "4", WrittenKind::kLines},
        Case{"a=b=1:areas", "1", WrittenKind::kAreas}, Case{"a=b=3", "3", WrittenKind::kLines},
        Case{"a=b=3:areas", "3", WrittenKind::kAreas}, Case{"a=b=2", "2", WrittenKind::kAreas},
        Case{"a=b=c=7", "c=7", WrittenKind::kByKey}}) {
    TagRow row;
    std::string problem;
    ASSERT_TRUE(prepdxf::ParseTagRow(c.text, row, problem)) << c.text << problem;
    EXPECT_EQ(row.key, "a") << c.text;
    EXPECT_EQ(row.layerKey.view(), c.key) << c.text;
    // An unset shape is what lets a single parsed row match both lines and areas.
    EXPECT_FALSE(row.shape.has_value()) << c.text;
    EXPECT_EQ(prepdxf::ResolvedKind(row), c.kind) << c.text;
  }
}

TEST(MapTable, MalformedTagRowsAreRefused) {
  // In order: no separator, no layer key part, empty tag key, empty tag value, empty layer key,
  // unknown kind, empty layer key before a suffix, a leading space in the layer key, and a layer
  // key that is refused as LINE4.
  for (const char* text : {"aeroway", "aeroway=apron", "=apron=4", "aeroway==4",
                           "aeroway=apron=", "aeroway=apron=4:dots", "aeroway=apron=:lines",
                           "aeroway=apron= 4", "aeroway=apron=LINE4"}) {
    TagRow row;
    // Fresh for each text, so a message left by an earlier one cannot satisfy the check for --tag.
    std::string problem;
    EXPECT_FALSE(prepdxf::ParseTagRow(text, row, problem)) << text;
    EXPECT_NE(problem.find("--tag"), std::string::npos) << problem;
  }
}

TEST(MapTable, TagLists) {
  const std::string list = R"("aeroway"=>"apron","name"=>"North \"A\" apron","a\\b"=>"x,y")";
  EXPECT_EQ(prepdxf::TagListValue(list, "aeroway"), "apron");
  EXPECT_EQ(prepdxf::TagListValue(list, "name"), "North \"A\" apron");
  EXPECT_EQ(prepdxf::TagListValue(list, "a\\b"), "x,y");
  // apron occurs in the list only as a value, and nam is only the start of a key; neither may
  // count as a match.
  EXPECT_EQ(prepdxf::TagListValue(list, "apron"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue(list, "nam"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue("", "aeroway"), std::nullopt);
  // A list cut short or malformed gives what was read before the fault only.
  EXPECT_EQ(prepdxf::TagListValue(R"("aeroway"=>"apr)", "aeroway"), std::nullopt);
  // The comma between the pairs is missing, so reading stops after a and the intact pair b is not
  // reached.
  EXPECT_EQ(prepdxf::TagListValue(R"("a"=>"1" "b"=>"2")", "b"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue(R"("a"=>"1","b")", "b"), std::nullopt);
}

}  // namespace
