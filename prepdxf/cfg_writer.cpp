/*
 * Writes the runvane CFG for a drawing and checks beforehand that the file names it will hold can
 * stand in it. The input and output names come first, then the reference point, the height and the
 * default keywords, each as a comment line followed by its keyword line. CfgNamesProblem has to
 * pass before WriteRunvaneCfg is called, since the writer puts the names down without checking
 * them. The output names are derived from the drawing's by OutputName in both places, so what is
 * checked is what is written.
 */
#include "cfg_writer.h"

#include <filesystem>
#include <string_view>

#include "colour_code.h"
#include "feature_tags.h"
#include "file_errors.h"
#include "output_file.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::Concat;

// One keyword with its default value; `colour` marks a value that is a colour number, whose
// ColourCode is then added to the comment.
struct DefaultKeyword {
  const char* keyword;
  const char* value;
  const char* comment;
  bool colour;
};

// The keywords runvane fills in with a warning when they are missing.
constexpr DefaultKeyword kDefaults[] = {
    {"SCALE", "1", "Scale of the scenery", false},
    {"ROTATION", "0", "Rotation of the scenery in degrees", false},
    {"APRCOLOR", "3", "Colour of the aprons", true},
    {"APR2COLOR", "1", "Colour of the second aprons", true},
    {"SURCOLOR", "2", "Colour of the surfaces", true},
    {"LINCOLOR", "4", "Colour of the marking lines", true},
    {"NIGHTLINESCOLOR", "15", "Colour of the night dotted lines", true},
    {"TLDOTS", "5", "Number of dots of the taxiway dotted lines", false},
    {"TAXYCOLOR", "2", "Colour of the taxiways", true},
    {"TAXYWIDTH", "20", "Width of the taxiways in metres", false},
    {"ROADCOLOR", "1", "Colour of the roads", true},
    {"ROADWIDTH", "10", "Width of the roads in metres", false},
};

// Only `text` is put in upper case, so `word` must be given in capitals; a match inside a longer
// word counts too.
bool HoldsWord(std::string_view text, std::string_view word) {
  return std::string_view(scenery::UpperCaseText(text)).find(word) != std::string_view::npos;
}

// Accepts an optional minus, digits and at most one point between digits: "-3.5" passes, while
// "+3", ".5", "5." and "1.2.3" do not.
bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && ++points == 1) {
      continue;
    } else {
      return false;
    }
  }
  // The digit count is tested first because `text` may be empty here, as after a lone "-", and
  // front() and back() need a character.
  return digits > 0 && text.front() != '.' && text.back() != '.';
}

// An empty value writes the keyword alone, without a trailing blank, as SOUT and WEST need.
void WriteKeyword(scenery::OutputFile& out, std::string_view comment, std::string_view keyword,
                  std::string_view value) {
  out.Line("; ", comment);
  if (value.empty()) {
    out.Line(keyword);
  } else {
    out.Line(keyword, " ", value);
  }
}

// The hemisphere is told by a keyword of its own: a negative latitude adds a SOUT line after
// DEGLAT, MINLAT and SECLAT, a negative longitude a WEST line after DEGLON, MINLON and SECLON.
void WriteReferencePoint(scenery::OutputFile& out, const GeoOrigin::Sexagesimal& parts,
                         bool latitude) {
  const char* axis = latitude ? "latitude" : "longitude";
  const char* suffix = latitude ? "LAT" : "LON";
  WriteKeyword(out, Concat("Reference point (the drawing's 0,0): degrees of ", axis),
               Concat("DEG", suffix), parts.degrees);
  WriteKeyword(out, Concat("Minutes of ", axis), Concat("MIN", suffix), parts.minutes);
  WriteKeyword(out, Concat("Seconds of ", axis), Concat("SEC", suffix), parts.seconds);
  if (parts.negative) {
    WriteKeyword(out, latitude ? "South of the equator" : "West of Greenwich",
                 latitude ? "SOUT" : "WEST", "");
  }
}

// HEIGHT is written in every case. An unreadable tag and a missing one both give 0, but the
// comment above it tells the user which it was and quotes the unreadable tag.
void WriteHeight(scenery::OutputFile& out, const std::optional<std::string>& elevation) {
  std::optional<scenery::ShortText> metres = elevation ? ElevationMetres(*elevation) : std::nullopt;
  if (metres) {
    WriteKeyword(out, "Altitude of the scenery in metres, from the aerodrome's ele tag", "HEIGHT",
                 *metres);
  } else if (elevation) {
    WriteKeyword(out,
                 Concat("The aerodrome's ele tag \"", PrintableTag(*elevation),
                        "\" is no height in metres: altitude 0 until you set it"),
                 "HEIGHT", "0");
  } else {
    WriteKeyword(out, "No ele tag on the aerodrome: altitude 0 until you set it", "HEIGHT", "0");
  }
}

}  // namespace

// Swaps the last extension, or adds one where there is none: "field.dxf" with ".sca" gives
// "field.sca".
std::string OutputName(const std::string& drawing, const char* extension) {
  return std::filesystem::path(drawing).replace_extension(extension).string();
}

// Returns the first problem found, or an empty text when the names can be used.
std::string CfgNamesProblem(const std::string& drawing) {
  for (const char* extension : {".sca", ".sm", ".bgc"}) {
    if (OutputName(drawing, extension) == drawing) {
      return "OUT " + drawing + " would be overwritten by its own " + extension +
             " output: give OUT another extension";
    }
  }
  // Checking the .bgc name covers the other outputs: they share its stem, are no longer, and
  // follow shorter keywords. BGLCOMPOUTPUT and its blank take 14 characters, which leaves 241 of
  // the 255 for the name.
  for (const std::string& name : {drawing, OutputName(drawing, ".bgc")}) {
    // Keyword, blank and value must fit one 255-character line.
    if (name.size() > scenery::ShortText::kCapacity - 14) {
      return "the file name " + name + " is too long for a CFG line";
    }
    for (char c : name) {
      if (static_cast<unsigned char>(c) < 32 || c == 127) {
        return "the file name " + name + " holds a control character";
      }
    }
    if (name.front() == ' ') return "the file name \"" + name + "\" starts with a blank";
    if (HoldsWord(name, "BGLCOMPOUTPUT") || HoldsWord(name, "EXCLUDETAXILINES")) {
      return "the file name " + name +
             " holds BGLCOMPOUTPUT or EXCLUDETAXILINES, which runvane would read as that keyword";
    }
  }
  return "";
}

// Gives the number as the tag spells it, without rounding: " 432 m " becomes "432". Any other
// unit, as in "1400 ft", leaves letters that IsDecimal refuses, so there is no value.
std::optional<scenery::ShortText> ElevationMetres(std::string_view ele) {
  while (!ele.empty() && ele.front() == ' ') ele.remove_prefix(1);
  while (!ele.empty() && ele.back() == ' ') ele.remove_suffix(1);
  // A lone "m" is left as it is and then fails as a number.
  if (ele.size() > 1 && ele.back() == 'm') {
    ele.remove_suffix(1);
    while (!ele.empty() && ele.back() == ' ') ele.remove_suffix(1);
  }
  if (!IsDecimal(ele)) return std::nullopt;
  return scenery::ShortText(ele);
}

// Returns false when a line cannot be written or the file cannot be closed; the caller then has to
// abandon the file.
bool WriteRunvaneCfg(scenery::OutputFile& out, const CfgContent& content) {
  try {
    out.Line("; runvane configuration for ", content.drawing, ", written by prepdxf");
    out.Line("; File names are relative to the folder runvane is started in.");
    WriteKeyword(out, "The drawing to translate", "INPUT", content.drawing);
    WriteKeyword(out, "SCASM output", "OUTPUT", OutputName(content.drawing, ".sca"));
    WriteKeyword(out, "Scenery Maker output", "SMOUTPUT", OutputName(content.drawing, ".sm"));
    WriteKeyword(out, "BglComp output", "BGLCOMPOUTPUT", OutputName(content.drawing, ".bgc"));
    WriteReferencePoint(out, content.origin.LatitudeParts(), true);
    WriteReferencePoint(out, content.origin.LongitudeParts(), false);
    WriteHeight(out, content.elevation);
    for (const DefaultKeyword& keyword : kDefaults) {
      scenery::ShortText comment(keyword.comment);
      if (keyword.colour) {
        // The comment shows the number and its code together, so a user who edits the value sees
        // what it stood for.
        comment.Append(Concat(" (", keyword.value, ": ", scenery::ColourCode(keyword.value), ")"));
      }
      WriteKeyword(out, comment, keyword.keyword, keyword.value);
    }
    return out.Close();
  } catch (const scenery::FileWriteError&) {
    return false;
  }
}

}  // namespace prepdxf
