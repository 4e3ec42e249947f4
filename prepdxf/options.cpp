#include "options.h"

#include <charconv>
#include <cmath>

#include "layer_names.h"

namespace prepdxf {

namespace {

bool ParseMapping(const std::string& text, Options& options, std::string& problem) {
  std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
    problem = "--layer needs NAME=KEY, got \"" + text + "\"";
    return false;
  }
  LayerMapping mapping{text.substr(0, equals), scenery::ShortText(text.substr(equals + 1))};
  std::string_view key = std::string_view(text).substr(equals + 1);
  if (!IsSafeLayerName(key)) {
    problem = "--layer KEY \"" + std::string(key) +
              "\" cannot be read back as a layer (blanks at its ends, control characters, "
              "POLYLINE, VERTEX, SEQEND, a leading LINE, or longer than 255 characters)";
    return false;
  }
  for (const LayerMapping& earlier : options.mappings) {
    if (earlier.name == mapping.name) {
      problem = "--layer maps \"" + mapping.name + "\" twice";
      return false;
    }
  }
  options.mappings.push_back(std::move(mapping));
  return true;
}

bool ParseArcStep(const std::string& text, Options& options, std::string& problem) {
  double step = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), step);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(step) ||
      step < kMinArcStep || step > 90) {
    problem = "--arc-step needs degrees from 0.1 to 90, got \"" + text + "\"";
    return false;
  }
  options.arcStep = step;
  return true;
}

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

bool ParseValue(const std::string& option, const std::string& text, Options& options,
                std::string& problem) {
  if (option == "--layer") return ParseMapping(text, options, problem);
  if (option == "--arc-step") return ParseArcStep(text, options, problem);
  std::uint64_t value = 0;
  if (option == "--max-entities") {
    if (!ParseWholeNumber(option, text, 1, 1'000'000'000'000, value, problem)) return false;
    options.maxEntities = value;
    return true;
  }
  // A day at most; 0 turns the watch off.
  if (!ParseWholeNumber(option, text, 0, 86400, value, problem)) return false;
  options.timeoutSeconds = static_cast<int>(value);
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& problem) {
  std::vector<const std::string*> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (arg == "--list-layers") {
      options.listLayers = true;
    } else if (arg == "--hatch-areas") {
      options.hatchAreas = true;
    } else if (arg == "--layer" || arg == "--arc-step" || arg == "--max-entities" ||
               arg == "--timeout") {
      if (i + 1 == args.size()) {
        problem = arg + " needs a value";
        return false;
      }
      if (!ParseValue(arg, args[++i], options, problem)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      problem = "unknown option " + arg;
      return false;
    } else {
      files.push_back(&arg);
    }
  }
  std::size_t wanted = options.listLayers ? 1 : 2;
  if (files.size() < wanted) {
    problem = options.listLayers ? "no drawing named" : "IN and OUT are both needed";
    return false;
  }
  if (files.size() > 2 || (options.listLayers && files.size() > 1)) {
    problem = "too many file names";
    return false;
  }
  options.inPath = *files[0];
  if (files.size() > 1) options.outPath = *files[1];
  return true;
}

const std::vector<std::string_view>& UsageLines() {
  static const std::vector<std::string_view> lines = {
      "Usage: prepdxf IN.dxf OUT.dxf [--layer NAME=KEY ...] [--arc-step DEGREES] [--hatch-areas]",
      "                              [--max-entities N] [--timeout SECONDS]",
      "       prepdxf IN.dxf --list-layers",
      "Writes the areas and lines of any drawing GDAL reads as an R12 drawing for runvane",
      "and tarnook.",
      "  --layer NAME=KEY  write the entities of source layer NAME on layer KEY",
      "  --arc-step DEG    degrees per straight piece of arcs, circles and bulges (default 5,",
      "                    0.1 to 90)",
      "  --hatch-areas     take the boundaries of hatch fills as areas (skipped otherwise)",
      "  --list-layers     list the source layers with their entities and write nothing",
      "  --max-entities N  stop when the drawing, its blocks inserted, gives more than N",
      "                    entities (default 20000000)",
      "  --timeout SECONDS stop when reading makes no progress for SECONDS (default 60, 0 never)",
  };
  return lines;
}

}  // namespace prepdxf
