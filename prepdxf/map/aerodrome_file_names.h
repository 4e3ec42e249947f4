// The file names of one drawing per aerodrome: its ICAO code, else its IATA
// code, else its map id with n, w or r for a node, way or relation; in a
// form every file system takes, and never twice in one folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prepdxf {

struct AerodromeCodes {
  std::optional<std::string> icao;
  std::optional<std::string> iata;
  char idKind = 'n';  // n, w or r
  std::int64_t id = 0;
};

// The longest code taken for a name; a longer tag is no code.
inline constexpr std::size_t kLongestCode = 16;

// `code` as a file name: ASCII letters, digits, '-' and '_' stay, any other
// byte becomes '_', a leading '-' too (a name is never read as an option),
// and a name Windows keeps for a device (CON, NUL, COM1, ...) gets a '_'.
// Empty when the code is empty or longer than kLongestCode.
std::string SafeFileStem(std::string_view code);

// The stem of each aerodrome's files, in their order: the first of its codes
// whose safe form is not empty and that `usable` takes (the translators'
// CFG lines must be able to name it), with "-2", "-3", ... on a name an
// earlier aerodrome has, without regard to letter case.
std::vector<std::string> AerodromeFileStems(std::span<const AerodromeCodes> aerodromes,
                                            const std::function<bool(std::string_view)>& usable);

}  // namespace prepdxf
