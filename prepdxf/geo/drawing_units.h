// Drawing units and their size in metres: the unit codes a DXF header names in
// $INSUNITS, and the names `--units` takes.
#pragma once

#include <string_view>

namespace prepdxf {

struct Unit {
  std::string_view name;  // plural, as the console shows it
  double metres = 1;
};

// False for 0 (no unit) and codes no unit has.
bool UnitOfCode(int insUnits, Unit& unit);
// metres, m, millimetres, mm, feet, ft, us-feet, ...; false for an unknown name.
bool UnitOfName(std::string_view name, Unit& unit);
// The names `--units` takes, for its error message.
std::string_view UnitNames();

}  // namespace prepdxf
