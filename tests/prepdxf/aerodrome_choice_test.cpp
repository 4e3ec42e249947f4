// The aerodrome --aerodrome names, by each of the ways a user names one, the
// names that answer to several or none, and the largest, whose centre is
// the origin.
#include "map/aerodrome_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using prepdxf::AerodromeBound;
using prepdxf::AerodromeRecord;
using prepdxf::BoundKind;

// Resolves wanted texts to positions in a small list of aerodromes, checks the labels that
// messages show for them, and picks a main aerodrome from bounds alone. Records and bounds are
// built in memory by two helpers, so no map is read. Picking and labelling share one constant
// list, while the choice of the largest builds its own bounds.
AerodromeRecord Aerodrome(std::string name, std::optional<std::string> icao,
                          std::optional<std::string> iata, char kind, std::int64_t id) {
  AerodromeRecord aerodrome;
  aerodrome.name = std::move(name);
  aerodrome.icao = std::move(icao);
  aerodrome.iata = std::move(iata);
  aerodrome.id = prepdxf::MapId{kind, id};
  return aerodrome;
}

// The tests expect positions in this list, and one message quotes its size of 6, so an entry added
// or moved changes those expectations.
const std::vector<AerodromeRecord> kAerodromes = {
    Aerodrome("Alpha Field", "LSZA", "ALF", 'w', 101),
    Aerodrome("Bravo International", std::nullopt, "BRV", 'w', 103),
    Aerodrome("Charlie Strip", std::nullopt, std::nullopt, 'n', 12),
    Aerodrome("Twin", "LSZT", std::nullopt, 'n', 20),
    Aerodrome("Twin", "LSZU", std::nullopt, 'n', 21),
    // An IATA code that is another's name: the code is asked for first.
    Aerodrome("ALF", std::nullopt, std::nullopt, 'n', 30),
};

TEST(AerodromeChoice, EachWayOfNamingOne) {
  // Names and codes match in either case, and a map id is taken as "w101" or "way/101". "ALF"
  // gives 0, by its IATA code, so the aerodrome of that name at 5 is reached by "n30".
  const std::pair<const char*, std::size_t> cases[] = {
      {"Alpha Field", 0},   {"alpha field", 0}, {"LSZA", 0}, {"lsza", 0}, {"ALF", 0},
      {"w101", 0},          {"way/101", 0},     {"BRV", 1},  {"n12", 2},  {"node/12", 2},
      {"Charlie Strip", 2}, {"LSZU", 4},        {"n21", 4},  {"n30", 5},
  };
  for (auto [wanted, index] : cases) {
    const prepdxf::AerodromePick pick = prepdxf::PickAerodrome(kAerodromes, wanted);
    // Stops the test on a failed pick, since the next line dereferences the index.
    ASSERT_TRUE(pick.index) << wanted << ": " << pick.problem;
    EXPECT_EQ(*pick.index, index) << wanted;
  }
}

TEST(AerodromeChoice, SeveralOrNone) {
  EXPECT_EQ(prepdxf::PickAerodrome(kAerodromes, "Twin").problem,
            "2 aerodromes answer to \"Twin\": Twin (LSZT) as n20, Twin (LSZU) as n21; name one by "
            "its map id");
  // "w12" fails although n12 exists, because the kind letter counts too; "12" has no kind, and
  // "Alpha" is only the start of a name. The empty text must not match the codes left unset.
  for (const char* wanted : {"LSZB", "w12", "12", "", "Alpha"}) {
    const prepdxf::AerodromePick pick = prepdxf::PickAerodrome(kAerodromes, wanted);
    EXPECT_FALSE(pick.index) << wanted;
  }
  // The escape character is spelled out as \U+001B, so the message cannot pass a control sequence
  // on to a terminal.
  EXPECT_EQ(prepdxf::PickAerodrome(kAerodromes, "LS\x1b[2JZB").problem,
            "no aerodrome has the name, ICAO or IATA code or map id \"LS\\U+001B[2JZB\" (6 "
            "aerodromes; --list-layers --map airport lists them)");
}

TEST(AerodromeChoice, Labels) {
  // The brackets hold the ICAO code even where an IATA code exists, then the IATA code, then the
  // map id. Without a name or codes the id stands alone.
  EXPECT_EQ(prepdxf::AerodromeLabel(kAerodromes[0]), "Alpha Field (LSZA)");
  EXPECT_EQ(prepdxf::AerodromeLabel(kAerodromes[1]), "Bravo International (BRV)");
  EXPECT_EQ(prepdxf::AerodromeLabel(kAerodromes[2]), "Charlie Strip (n12)");
  EXPECT_EQ(prepdxf::AerodromeLabel(Aerodrome("", std::nullopt, std::nullopt, 'r', 7)), "r7");
  // The lone byte 9B is not valid UTF-8 and is shown as a byte, while the control character 1B is
  // shown as a code point.
  EXPECT_EQ(prepdxf::AerodromeLabel(Aerodrome("Odd\x9b", "\x1b", std::nullopt, 'r', 7)),
            "Odd\\x9B (\\U+001B)");
}

AerodromeBound Bound(BoundKind kind, double size) {
  AerodromeBound bound;
  bound.kind = kind;
  bound.size = size;
  return bound;
}

TEST(AerodromeChoice, TheLargest) {
  const std::vector<AerodromeBound> one = {Bound(BoundKind::Radius, 0)};
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(one).index, 0u);
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(one).why, "the only aerodrome");
  // A point's grown features may cover more ground than a small area; the
  // areas still come first.
  const std::vector<AerodromeBound> mixed = {
      Bound(BoundKind::Features, 9e6), Bound(BoundKind::Area, 1e6), Bound(BoundKind::Area, 2e6),
      Bound(BoundKind::Area, 2e6)};
  // Bounds 2 and 3 tie at 2e6, and the earlier one wins; the 9e6 of bound 0 does not count against
  // an area.
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(mixed).index, 2u);
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(mixed).why, "the largest area of 4 aerodromes");
  // Eight points, the first without a feature around it.
  std::vector<AerodromeBound> points(8, Bound(BoundKind::Features, 5e5));
  points[0] = Bound(BoundKind::Radius, 0);
  points[5].size = 8e5;
  // Without an area the sizes of the points decide: 8e5 at 5 beats the 5e5 of the others.
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(points).index, 5u);
  EXPECT_EQ(prepdxf::ChooseMainAerodrome(points).why,
            "of 8 aerodromes, all mapped as points, the one whose runways, taxiways and aprons "
            "cover the most ground");
}

}  // namespace
