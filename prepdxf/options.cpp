/*
 * Turns the argument list into an Options in one pass and then checks the combination. Map options
 * are tried first, then plain switches, then options that take a value; what is left without a
 * leading dash is a file name. A parser that refuses its text sets problem and returns false,
 * which ends the whole parse, so options may be half filled after a failure. Checks that span
 * several options wait until the loop is done, which lets the arguments come in any order.
 */
#include "options.h"

#include <charconv>
#include <cmath>

#include "base/layer_names.h"
#include "base/translator_limits.h"
#include "geo/drawing_units.h"
#include "printable_text.h"

namespace prepdxf {

namespace {

// Splits NAME=KEY[:KIND], checks the parts and adds the mapping only once nothing is left that
// could refuse it. The split is at the first equals sign, so a source layer whose name holds one
// cannot be written here. Both "=KEY" and "NAME=" are refused.
bool ParseMapping(const std::string& text, Options& options, std::string& problem) {
  std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
    problem = "--layer needs NAME=KEY, got \"" + text + "\"";
    return false;
  }
  std::string_view key = std::string_view(text).substr(equals + 1);
  ForcedKind kind = ForcedKind::ByKey;
  // The last colon starts the kind, so "A=B:lines" gives key B as lines, and "A=B:C" is refused
  // because C is no kind. Without a colon the kind stays ByKey.
  if (std::size_t colon = key.rfind(':'); colon != std::string_view::npos) {
    std::string_view kindWord = key.substr(colon + 1);
    if (kindWord == "lines") {
      kind = ForcedKind::Lines;
    } else if (kindWord == "areas") {
      kind = ForcedKind::Areas;
    } else {
      problem = "--layer NAME=KEY:KIND takes lines or areas as KIND, got \"" + text + "\"";
      return false;
    }
    key = key.substr(0, colon);
  }
  LayerMapping mapping{text.substr(0, equals), scenery::ShortText(key), kind, ""};
  mapping.decodedName = scenery::DecodePrintableText(mapping.name);
  // key no longer holds the kind here, so only the layer name that will be written is judged.
  if (key.find(' ') != std::string_view::npos || !IsSafeLayerName(key)) {
    problem = "--layer KEY \"" + std::string(key) +
              "\" cannot be read back as a layer (blanks, control characters, bytes that are not "
              "UTF-8, POLYLINE, VERTEX, SEQEND, a leading LINE, or longer than 255 characters)";
    return false;
  }
  // Earlier mappings are asked about the name both as typed and decoded, so a second spelling of a
  // layer already mapped is refused too.
  for (const LayerMapping& earlier : options.mappings) {
    if (earlier.Takes(mapping.name) || earlier.Takes(mapping.decodedName)) {
      problem = "--layer maps \"" + mapping.name + "\" twice";
      return false;
    }
  }
  // An unknown key is only worth a warning, and the mapping is still added. This comes after the
  // refusals so that a rejected mapping leaves no warning behind.
  if (!IsFeatureKey(key)) {
    options.warnings.push_back("--layer " + text + ": no translator reads layer \"" +
                               std::string(key) + "\"; the keys they read are " +
                               FeatureKeysText());
  }
  options.mappings.push_back(std::move(mapping));
  return true;
}

// The whole text must be the number: "5x", " 5" and "+5" fail, since from_chars skips no blanks
// and takes no plus sign. It does accept "inf" and "nan", which is why the finite test is needed.
bool ParseNumber(const std::string& text, double& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseArcStep(const std::string& text, Options& options, std::string& problem) {
  double step = 0;
  // At the upper end of 90 degrees a full circle is still four pieces.
  if (!ParseNumber(text, step) || step < kMinArcStep || step > 90) {
    problem = "--arc-step needs degrees from 0.1 to 90, got \"" + text + "\"";
    return false;
  }
  options.arcStep = step;
  return true;
}

// Reading into an unsigned type refuses a minus sign, and a number too large for 64 bits comes
// back as an error instead of wrapping. value may already be changed when the range test fails, so
// callers use it only after true.
bool ParseWholeNumber(const std::string& option, const std::string& text, std::uint64_t least,
                      std::uint64_t most, std::uint64_t& value, std::string& problem) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
    problem = option + " needs a whole number from " + std::to_string(least) + " to " +
              std::to_string(most) + ", got \"" + text + "\"";
    return false;
  }
  return true;
}

bool ParseMaxSegment(const std::string& text, Options& options, std::string& problem) {
  double metres = 0;
  if (!ParseNumber(text, metres) || metres < 1 || metres > 1e9) {
    problem = "--max-segment needs metres from 1 to 1e9, got \"" + text + "\"";
    return false;
  }
  options.maxSegment = metres;
  return true;
}

bool ParseUnits(const std::string& text, Options& options, std::string& problem) {
  Unit unit;
  // A scale of 0 together with unitsInDegrees false means neither option has been seen. ParseScale
  // makes the same test, so a repeat or a mix of the two is refused in either order.
  if (options.unitScale != 0 || options.unitsInDegrees) {
    problem = "give --units or --scale, and only once";
    return false;
  }
  // Degrees have no fixed length in metres, so unitScale stays 0 and the flag carries the choice.
  if (text == "degrees") {
    options.unitsInDegrees = true;
    options.unitName = text;
    return true;
  }
  if (!UnitOfName(text, unit)) {
    problem = "--units takes " + std::string(UnitNames()) + ", got \"" + text + "\"";
    return false;
  }
  options.unitScale = unit.metres;
  options.unitName = unit.name;
  return true;
}

bool ParseScale(const std::string& text, Options& options, std::string& problem) {
  double scale = 0;
  if (options.unitScale != 0 || options.unitsInDegrees) {
    problem = "give --units or --scale, and only once";
    return false;
  }
  // Zero must not get through: a stored 0 would read as no scale given, here and in the test for
  // repeated options.
  if (!ParseNumber(text, scale) || scale <= 0 || scale > 1e12 || scale < 1e-12) {
    problem = "--scale needs metres per drawing unit above 0, got \"" + text + "\"";
    return false;
  }
  options.unitScale = scale;
  return true;
}

// Hands the value to the parser of its option. Whatever is not named here is read as --timeout, so
// an option added to the list in ParseOptions needs a branch of its own, or its value would set
// the timeout.
bool ParseValue(const std::string& option, const std::string& value, Options& options,
                std::string& problem) {
  if (option == "--layer") return ParseMapping(value, options, problem);
  if (option == "--arc-step") return ParseArcStep(value, options, problem);
  if (option == "--max-segment") return ParseMaxSegment(value, options, problem);
  if (option == "--units") return ParseUnits(value, options, problem);
  if (option == "--scale") return ParseScale(value, options, problem);
  std::uint64_t number = 0;
  if (option == "--max-entities") {
    if (!ParseWholeNumber(option, value, 1, 1'000'000'000'000, number, problem)) return false;
    options.maxEntities = number;
    return true;
  }
  // A day at most; 0 turns the watch off.
  if (!ParseWholeNumber(option, value, 0, 86400, number, problem)) return false;
  // The limit of 86400 checked above fits an int, so the cast loses nothing.
  options.timeoutSeconds = static_cast<int>(number);
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& problem) {
  // Points into args, which stays unchanged for the whole call, so the pointers hold until the
  // names are copied below.
  std::vector<const std::string*> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns at once, so help needs no files and skips the checks after the loop; a bad argument
    // before it still fails first.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--version" && args.size() == 1) {
      options.version = true;
      return true;
    }
    // The map parser sees the argument before the chain below, so an option it takes never reaches
    // the tests there. On Malformed the problem text is left as it set it.
    if (OptionTaken taken = ParseMapOption(args, i, options.map, problem);
        taken != OptionTaken::NotMine) {
      if (taken == OptionTaken::Malformed) return false;
    } else if (arg == "--list-layers") {
      options.listLayers = true;
    } else if (arg == "--hatch-areas") {
      options.hatchAreas = true;
    } else if (arg == "--join") {
      options.join = true;
    } else if (arg == "--force") {
      options.force = true;
    } else if (arg == "--layer" || arg == "--arc-step" || arg == "--max-segment" ||
               arg == "--units" || arg == "--scale" || arg == "--max-entities" ||
               arg == "--timeout") {
      if (i + 1 == args.size()) {
        problem = arg + " needs a value";
        return false;
      }
      // The next argument is the value even when it starts with a dash: "--scale -1" is refused by
      // ParseScale, not as an unknown option.
      if (!ParseValue(arg, args[i + 1], options, problem)) return false;
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here; it counts as a file name.
      problem = "unknown option " + arg;
      return false;
    } else {
      files.push_back(&arg);
    }
  }
  // Has to follow the loop, as an option further along may still supply what an earlier one needs,
  // such as --origin after --units degrees.
  if (!CheckMapOptions(options.map, problem)) return false;
  if (options.unitsInDegrees && !options.map.origin) {
    problem = "--units degrees needs --origin LAT,LON, the point that becomes the drawing's 0,0";
    return false;
  }
  const bool each = !options.map.eachFolder.empty();
  if (each && options.listLayers) {
    problem = "--list-layers writes nothing: leave out --each-aerodrome";
    return false;
  }
  // The map table alone needs no drawing; --each-aerodrome names its files.
  std::size_t wanted = options.listLayers ? (options.map.airportMap ? 0 : 1) : each ? 1 : 2;
  // A conversion needs two names, --each-aerodrome and a plain listing one, and a listing with
  // --map airport none.
  if (files.size() < wanted) {
    problem = options.listLayers || each ? "no drawing named" : "IN and OUT are both needed";
    return false;
  }
  if (files.size() > 2 || ((options.listLayers || each) && files.size() > 1)) {
    problem = each ? "--each-aerodrome DIR names the files it writes: give IN alone"
                   : "too many file names";
    return false;
  }
  // Only the listing of the map table gets this far without a file. inPath stays empty, which is
  // how RunMapListing knows to show the table alone.
  if (files.empty()) return true;
  options.inPath = *files[0];
  if (files.size() > 1) options.outPath = *files[1];
  return true;
}

const std::vector<std::string_view>& UsageLines() {
  // The entries are views that own no text, so they have to point at string literals or other
  // storage that lasts as long as the static vector.
  static const std::vector<std::string_view> lines = {
      "Usage: prepdxf IN.dxf OUT.dxf [--layer NAME=KEY[:lines|:areas] ...] [--join]",
      "         [--arc-step DEGREES] [--max-segment METRES] [--hatch-areas]",
      "         [--units UNIT | --scale METRES_PER_UNIT]",
      "         [--max-entities N] [--timeout SECONDS] [--force]",
      "       prepdxf IN.dxf --list-layers",
      "       prepdxf MAP.osm OUT.dxf --map airport [--origin LAT,LON] [--aerodrome NAME]",
      "         [--runway-width M] [--write-cfg F] [--write-airport-cfg F]",
      "       prepdxf MAP.osm --map airport --each-aerodrome DIR",
      "Writes the areas and lines of any drawing GDAL reads as an R12 drawing for",
      "runvane and tarnook.",
      "  --layer NAME=KEY  write the entities of source layer NAME on layer KEY;",
      "                    :lines or :areas writes them as lines or as areas",
      "  --join            join the segments of a layer that meet end to end; those",
      "                    that close become areas",
      "  --arc-step DEG    degrees per straight piece of arcs and bulges (default 5,",
      "                    0.1 to 90)",
      "  --max-segment M   longest straight piece of an arc in metres (default: none)",
      "  --hatch-areas     take hatch boundaries as areas (skipped otherwise)",
      "  --units UNIT      the drawing's unit (metres, millimetres, feet, ...; degrees",
      "                    with --origin)",
      "  --scale F         metres per drawing unit",
      "  --list-layers     list the source layers with their entities, write nothing",
      "  --max-entities N  stop past N entities, blocks inserted (default 20000000)",
      "  --timeout S       stop when reading makes no progress for S seconds",
      "                    (default 60, 0 never)",
      "  --force           replace OUT even when it is no drawing prepdxf wrote, and",
      "                    an existing CFG of --write-cfg or --write-airport-cfg",
  };
  return lines;
}

}  // namespace prepdxf
