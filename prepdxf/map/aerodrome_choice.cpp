/*
 * Resolves a typed text to one aerodrome, or ranks aerodromes when no text decides, and words the
 * result for the console. PickAerodrome reads the text as a map id, a code and a name, and the
 * first kind with a match settles the answer, either as an index or as a problem text.
 * ChooseMainAerodrome works on bounds instead of records and returns an index into the span it is
 * given. Tags and typed text go through PrintableText before they enter a message.
 */
#include "map/aerodrome_choice.h"

#include <charconv>
#include <vector>

#include "message_text.h"
#include "printable_text.h"

namespace prepdxf {

namespace {

// Folds ASCII letters only, whatever the locale; the bytes of an accented letter must match
// exactly, so its two cases count as different.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Gives an id only when the whole text is a prefix and a number: "way/123" becomes w and 123,
// while "123" and "n12x" give nothing.
std::optional<MapId> ParseMapId(std::string_view text) {
  char kind = 0;
  // The long prefixes must come before the single letters: "node/12" would otherwise match "n" and
  // leave "ode/12", which is no number.
  for (auto [prefix, letter] :
       {std::pair{"node/", 'n'}, std::pair{"way/", 'w'}, std::pair{"relation/", 'r'},
        std::pair{"n", 'n'}, std::pair{"w", 'w'}, std::pair{"r", 'r'}}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(std::string_view(prefix).size());
      kind = letter;
      break;
    }
  }
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number too large for 64 bits sets `error`, and trailing characters leave `end` short of the
  // text's end; both mean the text is no id.
  if (kind == 0 || text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return MapId{kind, number};
}

// The aerodromes `matches` takes; a pick when exactly one.
template <typename Matches>
std::vector<std::size_t> Matching(std::span<const AerodromeRecord> aerodromes, Matches matches) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < aerodromes.size(); ++i) {
    if (matches(aerodromes[i])) found.push_back(i);
  }
  return found;
}

}  // namespace

std::string MapIdText(const MapId& id) {
  return scenery::MessageText(std::string(1, id.kind), std::to_string(id.number));
}

std::string AerodromeLabel(const AerodromeRecord& aerodrome) {
  std::string code = MapIdText(aerodrome.id);
  for (const std::optional<std::string>& tag : {aerodrome.icao, aerodrome.iata}) {
    // An empty tag counts as absent, so an empty ICAO code lets the IATA code through, and two
    // empty ones leave the map id.
    if (tag && !tag->empty()) {
      code = scenery::PrintableText(*tag);
      break;
    }
  }
  if (aerodrome.name.empty()) return code;
  return scenery::MessageText(scenery::PrintableText(aerodrome.name), " (", code, ")");
}

AerodromePick PickAerodrome(std::span<const AerodromeRecord> aerodromes, std::string_view wanted) {
  const std::optional<MapId> id = ParseMapId(wanted);
  auto sameCode = [wanted](const std::optional<std::string>& code) {
    return code && SameLetters(*code, wanted);
  };
  // The order of these lists is the order of precedence.
  const std::vector<std::vector<std::size_t>> kinds = {
      Matching(aerodromes,
               [&](const AerodromeRecord& a) {
                 return id && a.id.kind == id->kind && a.id.number == id->number;
               }),
      Matching(aerodromes, [&](const AerodromeRecord& a) { return sameCode(a.icao); }),
      Matching(aerodromes, [&](const AerodromeRecord& a) { return sameCode(a.iata); }),
      Matching(aerodromes, [&](const AerodromeRecord& a) { return a.name == wanted; }),
      Matching(aerodromes, [&](const AerodromeRecord& a) { return SameLetters(a.name, wanted); }),
  };
  // An ambiguous kind ends the search too. With aerodromes named "Elm" and "ELM", "Elm" picks the
  // first by exact name, while "elm" matches both in the last list and gives the problem text.
  for (const std::vector<std::size_t>& found : kinds) {
    if (found.empty()) continue;
    if (found.size() == 1) return AerodromePick{found.front(), ""};
    std::string names;
    for (std::size_t i : found) {
      names += scenery::MessageText(names.empty() ? "" : ", ", AerodromeLabel(aerodromes[i]),
                                    " as ", MapIdText(aerodromes[i].id));
    }
    return AerodromePick{
        std::nullopt, scenery::MessageText(std::to_string(found.size()), " aerodromes answer to \"",
                                           scenery::PrintableText(wanted), "\": ", names,
                                           "; name one by its map id")};
  }
  return AerodromePick{
      std::nullopt, scenery::MessageText(
                        "no aerodrome has the name, ICAO or IATA code or map id \"",
                        scenery::PrintableText(wanted), "\" (", std::to_string(aerodromes.size()),
                        " aerodromes; --list-layers --map airport lists them)")};
}

// Compares the sizes as they stand and measures nothing, so for points the caller must have put
// the ground covered into `size`; if all are 0, the first wins.
MainAerodrome ChooseMainAerodrome(std::span<const AerodromeBound> bounds) {
  MainAerodrome main;
  if (bounds.size() == 1) {
    main.why = "the only aerodrome";
    return main;
  }
  bool anyArea = false;
  for (const AerodromeBound& bound : bounds) anyArea = anyArea || bound.kind == BoundKind::Area;
  bool found = false;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    // One area rules out every point, however much ground the point covers.
    if (anyArea && bounds[i].kind != BoundKind::Area) continue;
    // `found` makes the first eligible bound win whatever index 0 holds. A point of 900 and areas
    // of 400 and 700 give index 1, then 2. On equal sizes the earlier stays.
    if (!found || bounds[i].size > bounds[main.index].size) main.index = i;
    found = true;
  }
  const std::string count = std::to_string(bounds.size());
  main.why = anyArea ? scenery::MessageText("the largest area of ", count, " aerodromes")
                     : scenery::MessageText("of ", count,
                                            " aerodromes, all mapped as points, the one whose "
                                            "runways, taxiways and aprons cover the most ground");
  return main;
}

}  // namespace prepdxf
