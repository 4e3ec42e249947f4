/*
 * Writes a starting CFG for tarnook and checks beforehand that tarnook would read the file names
 * back unchanged. Keywords, default colours and the parser all come from tarnook's own code, so
 * the lines written and the check follow the same rules as the reader. The name check is separate
 * from the writing, which does not repeat it, so it has to be made first.
 */
#include "output/airport_cfg_writer.h"

#include <string_view>

#include "airport_config.h"
#include "file_errors.h"
#include "path_names.h"
#include "polygon_groups.h"
#include "short_text.h"

namespace prepdxf {

namespace {

using Field = scenery::ConfigValue tarnook::AirportSettings::*;

std::string_view KeywordOf(Field field) {
  return tarnook::AirportKeywordName(field);
}

// Finds the entry by comparing member pointers. A colour without an entry gets the first default,
// so the list must not be empty.
const tarnook::ColourDefault& DefaultOf(Field colour) {
  for (const tarnook::ColourDefault& colourDefault : tarnook::AirportColourDefaults()) {
    if (colourDefault.colour == colour) return colourDefault;
  }
  return tarnook::AirportColourDefaults().front();
}

// Whether tarnook, reading `name` on the line of `field`, takes it whole for
// that field and for no other.
std::string LineProblem(Field field, const std::string& name) {
  const std::string_view keyword = KeywordOf(field);
  if (name.empty()) return "an empty file name";
  // The 1 is the blank between keyword and name; a line that fills the capacity exactly is still
  // accepted.
  if (keyword.size() + 1 + name.size() > scenery::ShortText::kCapacity) {
    return "the file name " + name + " is too long for a CFG line";
  }
  for (char c : name) {
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      return "the file name " + name + " holds a control character";
    }
  }
  if (name.front() == ' ') return "the file name \"" + name + "\" starts with a blank";
  tarnook::AirportSettings settings;
  // Tries the line on tarnook's parser with fresh settings. If another keyword claims it, the
  // field stays unset or holds other text, and either way the name is refused.
  tarnook::ApplyAirportConfigLine(std::string(keyword) + " " + name, settings);
  if (!(settings.*field).given || (settings.*field).value.view() != name) {
    return "the file name " + name +
           " holds a keyword tarnook looks for first, and it would read the line as that one";
  }
  return "";
}

}  // namespace

std::string AirportOutName(const std::string& drawing) {
  return scenery::WithExtension(drawing, ".apt");
}

std::string AirportCfgNamesProblem(const std::string& drawing, const std::string& airportOut) {
  // Happens when the drawing itself already ends in .apt, as the extension is then replaced by the
  // same one.
  if (airportOut == drawing) {
    return "OUT " + drawing +
           " would be overwritten by its own .apt output: give OUT another "
           "extension";
  }
  std::string problem = LineProblem(&tarnook::AirportSettings::input, drawing);
  if (problem.empty()) problem = LineProblem(&tarnook::AirportSettings::airportOut, airportOut);
  return problem;
}

bool WriteAirportCfg(scenery::OutputFile& out, const std::string& drawing,
                     const std::string& airportOut) {
  try {
    out.Line("; tarnook configuration for ", drawing, ", written by prepdxf");
    out.Line("; File names are relative to the folder tarnook is started in.");
    out.Line("; The drawing to convert");
    out.Line(KeywordOf(&tarnook::AirportSettings::input), " ", drawing);
    out.Line("; The Airport file to write");
    out.Line(KeywordOf(&tarnook::AirportSettings::airportOut), " ", airportOut);
    for (const tarnook::PolygonGroup& group : tarnook::kPolygonGroups) {
      const tarnook::ColourDefault& colour = DefaultOf(group.colour);
      out.Line("; ", group.title, " (layer ", group.layerKey, "): the Airport tool's colour ",
               colour.value, " is ", colour.colourName, "; a line ", tarnook::TextureKeyword(group),
               " NAME.BMP lays that texture instead");
      // The colour is the active line; the texture keyword appears only in the comment above it,
      // for the user to put in its place.
      out.Line(tarnook::ColourKeyword(group), " ", colour.value);
    }
    return out.Close();
  } catch (const scenery::FileWriteError&) {
    // A failed write surfaces as an exception from the output, turned here into the same false
    // that a failed Close gives.
    return false;
  }
}

}  // namespace prepdxf
