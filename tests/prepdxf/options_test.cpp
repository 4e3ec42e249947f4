// The command line: files, layer mappings, the arc step, and what is refused.
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Files and options may be mixed in any order here: the first bare argument becomes IN and the
// second OUT, although a --layer pair stands between them.
TEST(Options, FilesMappingsAndStep) {
  prepdxf::Options options;
  std::string problem;
  // Each option's value is its own argument, so the blank in "TAXI WAY=1" belongs to the layer
  // name. A blank inside a name is accepted, while one inside a key is refused (see
  // KeyInnerBlank).
  ASSERT_TRUE(prepdxf::ParseOptions({"in.dxf", "--layer", "APRON=4", "out.dxf", "--layer",
                                     "TAXI WAY=1", "--arc-step", "2.5", "--hatch-areas"},
                                    options, problem))
      << problem;
  EXPECT_EQ(options.inPath, "in.dxf");
  EXPECT_EQ(options.outPath, "out.dxf");
  // Asserted rather than expected, because the lines below index into the vector and would read
  // past its end if a mapping were lost.
  ASSERT_EQ(options.mappings.size(), 2u);
  EXPECT_EQ(options.mappings[0].name, "APRON");
  EXPECT_EQ(options.mappings[0].key.view(), "4");
  EXPECT_EQ(options.mappings[1].name, "TAXI WAY");
  EXPECT_EQ(options.mappings[1].key.view(), "1");
  EXPECT_DOUBLE_EQ(options.arcStep, 2.5);
  EXPECT_TRUE(options.hatchAreas);
  EXPECT_FALSE(options.listLayers);
}

TEST(Options, DefaultsAndListing) {
  prepdxf::Options options;
  std::string problem;
  // With --list-layers a single file is enough: it is taken as IN and OUT stays empty. Without
  // that option a lone file is refused (see OnlyIn).
  ASSERT_TRUE(prepdxf::ParseOptions({"--list-layers", "in.dxf"}, options, problem));
  EXPECT_TRUE(options.listLayers);
  EXPECT_EQ(options.inPath, "in.dxf");
  EXPECT_TRUE(options.outPath.empty());
  // The values from here on are what a run gets when the options are absent, so changing a default
  // in the parser has to be matched here.
  EXPECT_DOUBLE_EQ(options.arcStep, 5);
  EXPECT_FALSE(options.hatchAreas);
  EXPECT_EQ(options.maxEntities, 20'000'000u);
  EXPECT_EQ(options.timeoutSeconds, 60);
}

TEST(Options, BoundsOfARun) {
  prepdxf::Options options;
  std::string problem;
  // 0.1 is the lowest arc step taken, with 0.09 refused among the bad cases below. A timeout of 0
  // is likewise the lower end of its range, from 0 to 86400.
  ASSERT_TRUE(prepdxf::ParseOptions(
      {"in", "out", "--arc-step", "0.1", "--max-entities", "7", "--timeout", "0"}, options,
      problem))
      << problem;
  EXPECT_DOUBLE_EQ(options.arcStep, 0.1);
  EXPECT_EQ(options.maxEntities, 7u);
  EXPECT_EQ(options.timeoutSeconds, 0);
}

TEST(Options, MappingKeepsEqualsSignsInTheKeyOut) {
  // The first "=" splits; a name cannot hold one, a key may not be empty.
  prepdxf::Options options;
  std::string problem;
  // Split at the first sign, "A=B=C" gives the name "A" and the key "B=C". Splitting at the last
  // one would give "A=B" and "C".
  ASSERT_TRUE(prepdxf::ParseOptions({"in", "out", "--layer", "A=B=C"}, options, problem));
  EXPECT_EQ(options.mappings[0].name, "A");
  EXPECT_EQ(options.mappings[0].key.view(), "B=C");
}

TEST(Options, MapOptions) {
  prepdxf::Options options;
  std::string problem;
  // The origin starts with a minus sign and is still read as the value of --origin, not as another
  // option.
  ASSERT_TRUE(prepdxf::ParseOptions(
      {"map.osm", "out.dxf", "--map", "airport", "--origin", "-33.9461,151.1772", "--tag", "a=b=4",
       "--tag", "c=*=3:areas", "--all", "--write-cfg", "out.cfg", "--force"},
      options, problem))
      << problem;
  EXPECT_EQ(options.inPath, "map.osm");
  EXPECT_EQ(options.outPath, "out.dxf");
  EXPECT_TRUE(options.map.airportMap);
  ASSERT_TRUE(options.map.origin);
  // The text shows degrees, minutes and seconds worked out from the decimals: 0.9461 of a degree
  // is 56.766 minutes, and 0.766 of a minute is 45.96 seconds. The sign turns into S or E, and the
  // decimals as given follow in brackets.
  EXPECT_EQ(std::string(options.map.origin->Text().view()),
            "33 56 45.96 S, 151 10 37.92 E (-33.9461, 151.1772)");
  // The rows keep the order of their --tag options, so index 1 is "c=*=3:areas": tag key "c",
  // value "*", then the layer key with its kind after the colon.
  ASSERT_EQ(options.map.extraRows.size(), 2u);
  EXPECT_EQ(options.map.extraRows[1].key, "c");
  EXPECT_EQ(options.map.extraRows[1].value, "*");
  EXPECT_EQ(options.map.extraRows[1].written, prepdxf::ForcedKind::Areas);
  // Compared with the size of the built-in table instead of a fixed number, so that rows can be
  // added to that table without touching this test. The two extra rows come on top of it.
  EXPECT_EQ(options.map.Rows().size(), prepdxf::AirportRows().size() + 2);
  EXPECT_TRUE(options.map.keepAll);
  EXPECT_EQ(options.map.cfgPath, "out.cfg");
  EXPECT_TRUE(options.force);
  // The map table alone needs no drawing.
  prepdxf::Options table;
  // Listing normally needs a drawing (see ListWithoutIn), but together with --map airport it is
  // accepted without one.
  ASSERT_TRUE(prepdxf::ParseOptions({"--list-layers", "--map", "airport"}, table, problem));
  EXPECT_TRUE(table.inPath.empty());
}

TEST(Options, KindsUnitsJoinAndLongestPiece) {
  prepdxf::Options options;
  std::string problem;
  // A kind is written after the key and a colon. It is cut off before the key is stored, so
  // "3:lines" leaves the key "3" and the kind Lines.
  ASSERT_TRUE(
      prepdxf::ParseOptions({"in", "out", "--layer", "RING=3:lines", "--layer", "BAR=4:areas",
                             "--layer", "T=1", "--join", "--max-segment", "12.5", "--units", "mm"},
                            options, problem))
      << problem;
  ASSERT_EQ(options.mappings.size(), 3u);
  EXPECT_EQ(options.mappings[0].key.view(), "3");
  EXPECT_EQ(options.mappings[0].kind, prepdxf::ForcedKind::Lines);
  EXPECT_EQ(options.mappings[1].key.view(), "4");
  EXPECT_EQ(options.mappings[1].kind, prepdxf::ForcedKind::Areas);
  // Without a suffix the kind is ByKey, which keeps a plain mapping apart from one that forces
  // lines or areas.
  EXPECT_EQ(options.mappings[2].kind, prepdxf::ForcedKind::ByKey);
  EXPECT_TRUE(options.join);
  EXPECT_DOUBLE_EQ(options.maxSegment, 12.5);
  // The factor turns drawing units into metres: one millimetre is 0.001.
  EXPECT_DOUBLE_EQ(options.unitScale, 0.001);
  EXPECT_EQ(options.unitName, "millimetres");
  // The keys 3, 4 and 1 are all among those the translators read, so none of these mappings may
  // bring a warning.
  EXPECT_TRUE(options.warnings.empty());

  prepdxf::Options scaled;
  // --scale sets the same factor as --units but names no unit, so unitName stays empty. Giving
  // both options is refused (see UnitsAndScale).
  ASSERT_TRUE(prepdxf::ParseOptions({"in", "out", "--scale", "0.3048"}, scaled, problem));
  EXPECT_DOUBLE_EQ(scaled.unitScale, 0.3048);
  EXPECT_TRUE(scaled.unitName.empty());
  EXPECT_FALSE(scaled.join);
  // 0 is the value when --max-segment is absent. It cannot be confused with a given length, as
  // even 0.5 is refused.
  EXPECT_DOUBLE_EQ(scaled.maxSegment, 0);
}

// A KEY no translator reads is taken, with a warning naming the keys they read.
TEST(Options, KeyNoTranslatorReadsIsWarnedAbout) {
  prepdxf::Options options;
  std::string problem;
  ASSERT_TRUE(prepdxf::ParseOptions(
      {"in", "out", "--layer", "APRON=apron", "--layer", "T=44:lines", "--layer", "R=3"}, options,
      problem));
  // Three mappings give two warnings, in the order of the arguments: "3" is a key the translators
  // read and adds none.
  ASSERT_EQ(options.warnings.size(), 2u);
  // Matched in full, so both the wording and the order in which the keys are named are fixed by
  // this test.
  EXPECT_EQ(options.warnings[0],
            "--layer APRON=apron: no translator reads layer \"apron\"; the keys they read are "
            "4, 1, 2, 5, 7, 3");
  // The quoted key is "44" without ":lines", which shows that the kind is cut off before the key
  // is checked.
  EXPECT_NE(options.warnings[1].find("layer \"44\""), std::string::npos) << options.warnings[1];
}

// One refused command line. The label becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct BadCase {
  const char* label;
  Args args;
  // Only a part of the message, so that the rest of its wording can change without breaking the
  // case.
  const char* problemPart;
};

class BadOptionsTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptionsTest, Refused) {
  prepdxf::Options options;
  std::string problem;
  EXPECT_FALSE(prepdxf::ParseOptions(GetParam().args, options, problem));
  EXPECT_NE(problem.find(GetParam().problemPart), std::string::npos) << problem;
}

// Number cases sit just outside the range where there is one: 0.09 and 91 for the arc step, 86401
// for the timeout, 0 for the entities. The literals holding \xC3\x9F and \xDF are split before the
// "e" because a hex escape takes in every hex digit that follows, "e" included. In
// MappedTwiceByNotation those two UTF-8 bytes are the character U+00DF, which the raw string
// spells out as \U+00DF, so both name one layer. In KeyNotUtf8 the single byte DF does not form
// valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptionsTest,
    testing::Values(
        BadCase{"NoEquals", {"in", "out", "--layer", "APRON"}, "NAME=KEY"},
        BadCase{"EmptyName", {"in", "out", "--layer", "=4"}, "NAME=KEY"},
        BadCase{"EmptyKey", {"in", "out", "--layer", "APRON="}, "NAME=KEY"},
        BadCase{"MissingValue", {"in", "out", "--layer"}, "needs a value"},
        BadCase{"KeyLeadingBlank", {"in", "out", "--layer", "A= 4"}, "cannot be read back"},
        BadCase{"KeyStartsWithLine", {"in", "out", "--layer", "A=LINES"}, "cannot be read back"},
        BadCase{"KeyHoldsPolyline", {"in", "out", "--layer", "A=XPOLYLINE"}, "cannot be read"},
        BadCase{"MappedTwice", {"in", "out", "--layer", "A=4", "--layer", "A=1"}, "twice"},
        // One layer by its printable form and as the drawing names it.
        BadCase{"MappedTwiceByNotation",
                {"in", "out", "--layer",
                 "Stra\xC3\x9F"
                 "e=4",
                 "--layer", R"(Stra\U+00DFe=1)"},
                "twice"},
        BadCase{"MappedTwiceByBytes",
                {"in", "out", "--layer", R"(A\x1B=4)", "--layer", R"(A\U+001B=1)"},
                "twice"},
        BadCase{"KeyNotUtf8",
                {"in", "out", "--layer",
                 "A=Stra\xDF"
                 "e"},
                "cannot be read back"},
        BadCase{"KeyInnerBlank", {"in", "out", "--layer", "A=4 4"}, "cannot be read back"},
        BadCase{"KeyControl", {"in", "out", "--layer", "A=4\t"}, "cannot be read back"},
        BadCase{"NoKeyBeforeKind", {"in", "out", "--layer", "A=:lines"}, "cannot be read back"},
        BadCase{"UnknownKind", {"in", "out", "--layer", "A=4:dots"}, "lines or areas"},
        BadCase{"NoNameBeforeKey", {"in", "out", "--layer", "=44"}, "NAME=KEY"},
        BadCase{"SegmentBelowMetre", {"in", "out", "--max-segment", "0.5"}, "--max-segment"},
        BadCase{"SegmentText", {"in", "out", "--max-segment", "ten"}, "--max-segment"},
        BadCase{"UnknownUnit", {"in", "out", "--units", "furlongs"}, "--units takes"},
        BadCase{"ScaleZero", {"in", "out", "--scale", "0"}, "--scale"},
        BadCase{"ScaleNegative", {"in", "out", "--scale", "-1"}, "--scale"},
        BadCase{"UnitsAndScale", {"in", "out", "--units", "m", "--scale", "2"}, "only once"},
        BadCase{"StepZero", {"in", "out", "--arc-step", "0"}, "--arc-step"},
        BadCase{"StepNegative", {"in", "out", "--arc-step", "-5"}, "--arc-step"},
        BadCase{"StepText", {"in", "out", "--arc-step", "five"}, "--arc-step"},
        BadCase{"StepTrailing", {"in", "out", "--arc-step", "5deg"}, "--arc-step"},
        BadCase{"StepInfinite", {"in", "out", "--arc-step", "inf"}, "--arc-step"},
        BadCase{"StepTooLarge", {"in", "out", "--arc-step", "91"}, "--arc-step"},
        BadCase{"StepBelowFloor", {"in", "out", "--arc-step", "0.09"}, "from 0.1 to 90"},
        BadCase{"StepTiny", {"in", "out", "--arc-step", "1e-9"}, "from 0.1 to 90"},
        BadCase{"StepDenormal", {"in", "out", "--arc-step", "5e-324"}, "from 0.1 to 90"},
        BadCase{"MaxEntitiesZero", {"in", "out", "--max-entities", "0"}, "from 1 to"},
        BadCase{"MaxEntitiesText", {"in", "out", "--max-entities", "many"}, "--max-entities"},
        BadCase{"MaxEntitiesNegative", {"in", "out", "--max-entities", "-1"}, "--max-entities"},
        BadCase{"TimeoutNegative", {"in", "out", "--timeout", "-1"}, "--timeout needs"},
        BadCase{"TimeoutTooLong", {"in", "out", "--timeout", "86401"}, "from 0 to 86400"},
        BadCase{"TimeoutMissing", {"in", "out", "--timeout"}, "needs a value"},
        BadCase{"UnknownOption", {"in", "out", "--fast"}, "unknown option"},
        BadCase{"OnlyIn", {"in"}, "IN and OUT"}, BadCase{"ThreeFiles", {"a", "b", "c"}, "too many"},
        BadCase{"ListWithOut", {"--list-layers", "a", "b"}, "too many"},
        BadCase{"ListWithoutIn", {"--list-layers"}, "no drawing"},
        BadCase{"OriginMissingValue", {"in", "out", "--origin"}, "needs a value"},
        BadCase{"OriginOutOfRange", {"in", "out", "--origin", "47,190"}, "--origin needs LAT,LON"},
        BadCase{"EmptyCfg", {"in", "out", "--write-cfg", ""}, "--write-cfg needs a file name"},
        BadCase{"AllWithoutMap", {"in", "out", "--all"}, "--all needs --map airport"},
        BadCase{"MapWithoutOut", {"in", "--map", "airport"}, "IN and OUT"}),
    [](const testing::TestParamInfo<BadCase>& param) { return std::string(param.param.label); });

}  // namespace
