// The map table: which tags take which row, --tag rows, and the tag lists in
// which GDAL's map reader hands the tags over.
#include "map/map_tags.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "map/feature_tags.h"
#include "map/map_options.h"

namespace {

using prepdxf::FeatureClass;
using prepdxf::ForcedKind;
using prepdxf::TagRow;
using Tags = std::map<std::string, std::string, std::less<>>;

// Adapts a plain map to the lookup callback FindRow expects. A tag that is not there gives
// nullopt, not an empty string. The lambda holds tags by reference, which is enough as long as it
// is called only during the lookup. Callers keep the returned pointer, so the rows behind it must
// live as long.
const TagRow* Find(const std::vector<TagRow>& rows, FeatureClass shape, const Tags& tags) {
  return prepdxf::FindRow(rows, shape, [&tags](std::string_view key) -> std::optional<std::string> {
    auto found = tags.find(key);
    if (found == tags.end()) return std::nullopt;
    return found->second;
  });
}

// Expected outcome for one set of tags and one shape. The fields after key matter only if a row is
// expected; with a null key they are not compared.
struct RowCase {
  Tags tags;
  FeatureClass shape;
  const char* key;  // nullptr: no row takes it
  ForcedKind kind;
  bool buffered = false;
  bool insideOnly = false;
};

TEST(MapTable, AirportRows) {
  using enum FeatureClass;
  using enum ForcedKind;
  // Several tags appear with more than one shape because the row depends on both: a taxiway
  // resolves to areas or lines under the same key 1, while highway=service takes key 3 as a line
  // and no row as an area. Of the matching cases, only the runway line expects buffering and only
  // the footway expects insideAerodromeOnly.
  const std::vector<RowCase> cases = {
      {{{"aeroway", "apron"}}, Area, "4", Areas},
      {{{"aeroway", "apron"}}, Line, nullptr, ByKey},
      {{{"aeroway", "taxiway"}}, Area, "1", Areas},
      {{{"aeroway", "taxilane"}}, Area, "1", Areas},
      {{{"aeroway", "taxiway"}}, Line, "1", Lines},
      {{{"aeroway", "taxilane"}}, Line, "1", Lines},
      {{{"aeroway", "runway"}}, Area, "2", Areas},
      {{{"aeroway", "runway"}, {"width", "45"}}, Line, "2", Areas, true},
      {{{"aeroway", "holding_position"}}, Line, "4", Lines},
      {{{"aeroway", "stopway"}}, Line, "4", Lines},
      {{{"highway", "service"}}, Line, "3", Lines},
      {{{"highway", "footway"}}, Line, "3", Lines, false, true},
      {{{"highway", "service"}}, Area, nullptr, ByKey},
      {{{"aeroway", "aerodrome"}}, Area, nullptr, ByKey},
      {{{"building", "hangar"}}, Area, nullptr, ByKey},
      {{{"aeroway", "apron"}}, Other, nullptr, ByKey},
      {{{"AEROWAY", "apron"}}, Area, nullptr, ByKey},
      {{{"aeroway", "Apron"}}, Area, nullptr, ByKey},
  };
  for (const RowCase& c : cases) {
    const TagRow* row = Find(prepdxf::AirportRows(), c.shape, c.tags);
    // Identifies the failing case in the output. Dereferencing begin() requires non-empty tags,
    // and the shape is cast to a number because a scoped enum does not convert to one by itself.
    std::string label = c.tags.begin()->first + "=" + c.tags.begin()->second + " shape " +
                        std::to_string(static_cast<int>(c.shape));
    // Cases without a row must leave the loop body here, since the checks further down read
    // through the pointer.
    if (c.key == nullptr) {
      EXPECT_EQ(row, nullptr) << label;
      continue;
    }
    ASSERT_NE(row, nullptr) << label;
    EXPECT_EQ(row->layerKey.view(), c.key) << label;
    // Compares the resolved kind, not a stored one, so a kind that follows from the layer key
    // counts as well.
    EXPECT_EQ(prepdxf::ResolvedKind(*row), c.kind) << label;
    EXPECT_EQ(row->bufferByWidth, c.buffered) << label;
    EXPECT_EQ(row->insideAerodromeOnly, c.insideOnly) << label;
  }
}

TEST(MapTable, TagRowsOverrideAndAdd) {
  prepdxf::MapOptions options;
  std::string problem;
  // Covers three situations: a new key for apron, a tag the airport rows do not take at all, and a
  // new key for taxiway. The wildcard row also forces a kind with its suffix.
  for (const char* text : {"aeroway=apron=2", "building=*=4:areas", "aeroway=taxiway=5"}) {
    TagRow row;
    ASSERT_TRUE(prepdxf::ParseTagRow(text, row, problem)) << problem;
    options.extraRows.push_back(row);
  }
  // Rows() combines the extra rows with the airport rows. The result stays in this local since
  // apron, building and taxiway point to rows found in it.
  const std::vector<TagRow> rows = options.Rows();
  using enum FeatureClass;
  const TagRow* apron = Find(rows, Area, {{"aeroway", "apron"}});
  ASSERT_NE(apron, nullptr);
  // The airport row would give 4 for an apron area, so 2 shows that the extra row takes
  // precedence.
  EXPECT_EQ(apron->layerKey.view(), "2");
  EXPECT_EQ(prepdxf::ResolvedKind(*apron), ForcedKind::Areas);
  // A --tag row takes lines as well as areas; key 2 writes areas only.
  EXPECT_EQ(Find(rows, Line, {{"aeroway", "apron"}}), apron);
  const TagRow* building = Find(rows, Line, {{"building", "shed"}});
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(building->layerKey.view(), "4");
  EXPECT_EQ(prepdxf::ResolvedKind(*building), ForcedKind::Areas);
  // Key 5 is read only as lines: a taxiway area becomes its outline.
  const TagRow* taxiway = Find(rows, Area, {{"aeroway", "taxiway"}});
  ASSERT_NE(taxiway, nullptr);
  // Replaces key 1, which the airport rows give a taxiway area.
  EXPECT_EQ(taxiway->layerKey.view(), "5");
  EXPECT_EQ(prepdxf::ResolvedKind(*taxiway), ForcedKind::Lines);
  // Rows the extra rows leave alone keep their own key.
  EXPECT_EQ(Find(rows, Line, {{"highway", "service"}})->layerKey.view(), "3");
}

TEST(MapTable, TagRowKinds) {
  struct Case {
    const char* text;
    const char* key;
    ForcedKind kind;
  };
  // Pairs of texts with and without a suffix show the order of decision: a=b=2 takes areas from
  // its key, a=b=3:areas overrides the lines that key 3 gives, and a=b=4 remains ByKey. In a=b=c=7
  // the third equals sign is part of the layer key.
  for (const Case& c :
       {Case{"a=b=4", "4", ForcedKind::ByKey}, Case{"a=b=4:lines", "4", ForcedKind::Lines},
        Case{"a=b=1:areas", "1", ForcedKind::Areas}, Case{"a=b=3", "3", ForcedKind::Lines},
        Case{"a=b=3:areas", "3", ForcedKind::Areas}, Case{"a=b=2", "2", ForcedKind::Areas},
        Case{"a=b=c=7", "c=7", ForcedKind::ByKey}}) {
    TagRow row;
    std::string problem;
    ASSERT_TRUE(prepdxf::ParseTagRow(c.text, row, problem)) << c.text << problem;
    EXPECT_EQ(row.key, "a") << c.text;
    EXPECT_EQ(row.layerKey.view(), c.key) << c.text;
    EXPECT_FALSE(row.shape.has_value()) << c.text;
    EXPECT_EQ(prepdxf::ResolvedKind(row), c.kind) << c.text;
  }
}

TEST(MapTable, MalformedTagRowsAreRefused) {
  // Each text breaks one part of key=value=layer[:kind]: a part is missing or empty, the kind is
  // unknown, or the layer key is not accepted. The last one ends in the byte 0xFC, which cannot
  // occur in valid UTF-8.
  for (const char* text : {"aeroway", "aeroway=apron", "=apron=4", "aeroway==4", "aeroway=apron=",
                           "aeroway=apron=4:dots", "aeroway=apron=:lines", "aeroway=apron= 4",
                           "aeroway=apron=LINE4", "aeroway=apron=Vorfeld\xFC"}) {
    TagRow row;
    std::string problem;
    EXPECT_FALSE(prepdxf::ParseTagRow(text, row, problem)) << text;
    // Refusal alone is not enough: the message must name the option, and problem starts empty for
    // each text.
    EXPECT_NE(problem.find("--tag"), std::string::npos) << problem;
  }
}

TEST(MapTable, TagLists) {
  const std::string list = R"("aeroway"=>"apron","name"=>"North \"A\" apron","a\\b"=>"x,y")";
  EXPECT_EQ(prepdxf::TagListValue(list, "aeroway"), "apron");
  EXPECT_EQ(prepdxf::TagListValue(list, "name"), "North \"A\" apron");
  EXPECT_EQ(prepdxf::TagListValue(list, "a\\b"), "x,y");
  // Lookup compares whole keys: neither a value such as apron nor the prefix nam is found.
  EXPECT_EQ(prepdxf::TagListValue(list, "apron"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue(list, "nam"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue("", "aeroway"), std::nullopt);
  // A list cut short or malformed gives what was read before the fault only.
  EXPECT_EQ(prepdxf::TagListValue(R"("aeroway"=>"apr)", "aeroway"), std::nullopt);
  // b is well formed here, but the missing comma before it ends the reading.
  EXPECT_EQ(prepdxf::TagListValue(R"("a"=>"1" "b"=>"2")", "b"), std::nullopt);
  EXPECT_EQ(prepdxf::TagListValue(R"("a"=>"1","b")", "b"), std::nullopt);
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Vectors compare by position, so the pairs must come back unescaped and in list order, with a\b
  // last and not sorted to the front.
  EXPECT_EQ(prepdxf::TagListPairs(list),
            (Pairs{{"aeroway", "apron"}, {"name", "North \"A\" apron"}, {"a\\b", "x,y"}}));
  // Pairs read before the fault are kept. Here that is a=1, and in the next check the key b is
  // dropped because it has no value.
  EXPECT_EQ(prepdxf::TagListPairs(R"("a"=>"1" "b"=>"2")"), (Pairs{{"a", "1"}}));
  EXPECT_EQ(prepdxf::TagListPairs(R"("a"=>"1","b")"), (Pairs{{"a", "1"}}));
}

}  // namespace
