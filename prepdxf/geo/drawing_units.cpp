/*
 * Finds a unit's name and size in metres from its numeric code or from a typed name. A name is
 * first turned into a code and then looked up as one, so both ways give the same entry. When
 * nothing matches, the caller's Unit is left as it was.
 */
#include "geo/drawing_units.h"

#include <array>

namespace prepdxf {

namespace {

struct CodedUnit {
  int code;
  Unit unit;
};

// About 0.3048006 m against 0.3048 for the ordinary foot: over a million feet the two differ by
// some 0.6 m.
constexpr double kUsFoot = 1200.0 / 3937.0;

// Keep the array size equal to the number of rows: a spare element would have code 0, and
// UnitOfCode would then accept 0.
constexpr std::array<CodedUnit, 24> kCodedUnits = {{
    {1, {"inches", 0.0254}},
    {2, {"feet", 0.3048}},
    {3, {"miles", 1609.344}},
    {4, {"millimetres", 0.001}},
    {5, {"centimetres", 0.01}},
    {6, {"metres", 1}},
    {7, {"kilometres", 1000}},
    {8, {"microinches", 0.0254e-6}},
    {9, {"mils", 0.0254e-3}},
    {10, {"yards", 0.9144}},
    {11, {"angstroms", 1e-10}},
    {12, {"nanometres", 1e-9}},
    {13, {"micrometres", 1e-6}},
    {14, {"decimetres", 0.1}},
    {15, {"decametres", 10}},
    {16, {"hectometres", 100}},
    {17, {"gigametres", 1e9}},
    {18, {"astronomical units", 1.495978707e11}},
    {19, {"light years", 9.4607304725808e15}},
    {20, {"parsecs", 3.0856775814913673e16}},
    {21, {"US survey feet", kUsFoot}},
    {22, {"US survey inches", kUsFoot / 12}},
    {23, {"US survey yards", kUsFoot * 3}},
    {24, {"US survey miles", kUsFoot * 5280}},
}};

struct NamedUnit {
  std::string_view name;
  int code;
};

// Spellings share a code: "mm" gives 4, and so {"millimetres", 0.001}. Each code here needs a row
// in kCodedUnits.
constexpr std::array<NamedUnit, 19> kNames = {{
    {"metres", 6},   {"meters", 6},      {"m", 6},           {"millimetres", 4}, {"millimeters", 4},
    {"mm", 4},       {"centimetres", 5}, {"centimeters", 5}, {"cm", 5},          {"kilometres", 7},
    {"km", 7},       {"inches", 1},      {"in", 1},          {"feet", 2},        {"ft", 2},
    {"us-feet", 21}, {"yards", 10},      {"miles", 3},       {"decimetres", 14},
}};

}  // namespace

bool UnitOfCode(int insUnits, Unit& unit) {
  for (const CodedUnit& coded : kCodedUnits) {
    if (coded.code == insUnits) {
      unit = coded.unit;
      return true;
    }
  }
  return false;
}

// The match is exact, so "MM" is unknown.
bool UnitOfName(std::string_view name, Unit& unit) {
  for (const NamedUnit& named : kNames) {
    if (named.name == name) return UnitOfCode(named.code, unit);
  }
  return false;
}

// Written by hand apart from kNames, so a new name goes in both.
std::string_view UnitNames() {
  return "metres (m), millimetres (mm), centimetres (cm), decimetres, kilometres (km), "
         "inches (in), feet (ft), us-feet, yards, miles, degrees (with --origin)";
}

}  // namespace prepdxf
