/*
 * Turns aerodrome codes into distinct file stems. AerodromeFileStems tries each code through
 * SafeFileStem and the caller's `usable`, falls back to the map id, then numbers any stem already
 * taken. The stems come out in the order of the input, and that order decides who keeps the plain
 * name.
 */
#include "map/aerodrome_file_names.h"

#include <unordered_set>

namespace prepdxf {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = Lower(c);
  return folded;
}

bool IsKept(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

// Only the whole stem counts: "com1" is a device name, "com10" is not.
bool IsDeviceName(std::string_view stem) {
  const std::string folded = Folded(stem);
  for (const char* device : {"con", "prn", "aux", "nul"}) {
    if (folded == device) return true;
  }
  return folded.size() == 4 && (folded.starts_with("com") || folded.starts_with("lpt")) &&
         folded[3] >= '1' && folded[3] <= '9';
}

}  // namespace

std::string SafeFileStem(std::string_view code) {
  if (code.empty() || code.size() > kLongestCode) return {};
  std::string stem;
  // Works byte by byte, so a letter of two UTF-8 bytes becomes "__".
  for (char c : code) stem.push_back(IsKept(c) ? c : '_');
  if (stem.front() == '-') stem.front() = '_';
  if (IsDeviceName(stem)) stem.push_back('_');
  return stem;
}

std::vector<std::string> AerodromeFileStems(std::span<const AerodromeCodes> aerodromes,
                                            const std::function<bool(std::string_view)>& usable) {
  std::vector<std::string> stems;
  std::unordered_set<std::string> taken;
  for (const AerodromeCodes& aerodrome : aerodromes) {
    std::string stem;
    for (const std::optional<std::string>& code : {aerodrome.icao, aerodrome.iata}) {
      if (!code) continue;
      std::string safe = SafeFileStem(*code);
      if (!safe.empty() && usable(safe)) {
        stem = std::move(safe);
        break;
      }
    }
    // The map id is not put to `usable`.
    if (stem.empty()) stem = aerodrome.idKind + std::to_string(aerodrome.id);
    std::string unique = stem;
    // Retries until the name is free: "LXGB" then "lxgb" gives "lxgb-2", or "lxgb-3" if "LXGB-2"
    // is taken as well.
    for (int suffix = 2; taken.contains(Folded(unique)); ++suffix) {
      unique = stem + "-" + std::to_string(suffix);
    }
    taken.insert(Folded(unique));
    stems.push_back(std::move(unique));
  }
  return stems;
}

}  // namespace prepdxf
