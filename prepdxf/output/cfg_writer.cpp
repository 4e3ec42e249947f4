/*
 * Writes a starter configuration for runvane as pairs of lines, a comment and below it the
 * keyword. WriteRunvaneCfg fixes the order: file names, reference point, height, then the keywords
 * with a default. Keyword names and defaults are looked up in runvane's own table through pointers
 * to ConfigSettings members, so neither is repeated here. CfgNamesProblem has to be asked
 * beforehand, because WriteRunvaneCfg writes the names unchecked; both build them with OutputName,
 * so the names checked are the names written.
 */
#include "output/cfg_writer.h"

#include <string_view>

#include "base/tag_numbers.h"
#include "colour_code.h"
#include "config.h"
#include "file_errors.h"
#include "layer_table.h"
#include "message_text.h"
#include "output_file.h"
#include "path_names.h"
#include "printable_text.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

using scenery::Concat;
using S = runvane::ConfigSettings;
using Setting = scenery::ConfigValue S::*;

struct DefaultComment {
  Setting setting;
  const char* comment;
};

// The comment above each keyword runvane fills in with a warning when it is
// missing, in the order the CFG lists them. Which keywords those are, and
// their names and values, are runvane's (its keyword table): one it comes to
// fill in follows these with a plain comment, one it no longer fills in is
// not written.
constexpr DefaultComment kDefaultComments[] = {
    {&S::scale, "Scale of the scenery"},
    {&S::rotation, "Rotation of the scenery in degrees"},
    {&S::aprColor, "Colour of the aprons"},
    {&S::apr2Color, "Colour of the second aprons"},
    {&S::surColor, "Colour of the surfaces"},
    {&S::linColor, "Colour of the marking lines"},
    {&S::nightLinesColor, "Colour of the night dotted lines"},
    {&S::tlDots, "Number of dots of the taxiway dotted lines"},
    {&S::taxyColor, "Colour of the taxiways"},
    {&S::taxyWidth, "Width of the taxiways in metres"},
    {&S::roadColor, "Colour of the roads"},
    {&S::roadWidth, "Width of the roads in metres"},
};

// A layer's colour keyword takes a colour code, whose name the comment gives.
bool IsColourCode(Setting setting) {
  // A setting counts as a colour when some layer's row names it, so a new layer is covered without
  // a change here.
  for (runvane::Layer layer : runvane::kAllLayers) {
    if (runvane::LayerRowOf(layer).colour == setting) return true;
  }
  return false;
}

// Whether runvane would take a line holding `name` for one of the keywords
// it searches for anywhere in a line.
bool HoldsSearchedKeyword(std::string_view name) {
  // Upper case first, so that a lower-case file name such as bglcompoutput.dxf is caught too.
  // CfgNamesProblem has by then refused names too long for a ShortText.
  const scenery::ShortText upper = scenery::UpperCaseText(name);
  for (const runvane::Keyword& keyword : runvane::Keywords()) {
    if (keyword.place == scenery::WordPlace::Anywhere &&
        scenery::HoldsWord(upper, keyword.name, keyword.place)) {
      return true;
    }
  }
  return false;
}

// "BGLCOMPOUTPUT or EXCLUDETAXILINES"
std::string SearchedKeywords() {
  std::string names;
  for (const runvane::Keyword& keyword : runvane::Keywords()) {
    if (keyword.place != scenery::WordPlace::Anywhere) continue;
    if (!names.empty()) names += " or ";
    names += keyword.name;
  }
  return names;
}

void WriteKeyword(scenery::OutputFile& out, std::string_view comment, Setting setting,
                  std::string_view value) {
  out.Line("; ", comment);
  out.Line(runvane::KeywordOf(setting).name, " ", value);
}

// A keyword runvane fills in, with its value there; a colour's comment
// names its colour.
void WriteDefault(scenery::OutputFile& out, Setting setting, std::string_view comment) {
  const std::string_view value = runvane::KeywordOf(setting).defaultValue;
  if (IsColourCode(setting)) {
    WriteKeyword(out, Concat(comment, " (", value, ": ", scenery::ColourCode(value), ")"), setting,
                 value);
  } else {
    WriteKeyword(out, comment, setting, value);
  }
}

// Null means the keyword has no comment of its own, which sends it to the second loop of
// WriteRunvaneCfg.
const char* CommentOf(Setting setting) {
  for (const DefaultComment& keyword : kDefaultComments) {
    if (keyword.setting == setting) return keyword.comment;
  }
  return nullptr;
}

// The keyword goes out without a value, so callers must leave it out when the flag does not hold.
void WriteFlag(scenery::OutputFile& out, std::string_view comment, bool S::*flag) {
  out.Line("; ", comment);
  out.Line(runvane::KeywordOf(flag).name);
}

void WriteReferencePoint(scenery::OutputFile& out, const GeoOrigin::Sexagesimal& parts,
                         bool latitude) {
  const char* axis = latitude ? "latitude" : "longitude";
  WriteKeyword(out, Concat("Reference point (the drawing's 0,0): degrees of ", axis),
               latitude ? &S::degLat : &S::degLon, parts.degrees);
  WriteKeyword(out, Concat("Minutes of ", axis), latitude ? &S::minLat : &S::minLon, parts.minutes);
  WriteKeyword(out, Concat("Seconds of ", axis), latitude ? &S::secLat : &S::secLon, parts.seconds);
  // The sign is written as a flag of its own after the three parts; a coordinate that is not
  // negative gets no flag line.
  if (parts.negative) {
    WriteFlag(out, latitude ? "South of the equator" : "West of Greenwich",
              latitude ? &S::south : &S::west);
  }
}

void WriteHeight(scenery::OutputFile& out, const std::optional<std::string>& elevation) {
  std::optional<scenery::ShortText> metres = elevation ? ElevationMetres(*elevation) : std::nullopt;
  if (metres) {
    WriteKeyword(out, "Altitude of the scenery in metres, from the aerodrome's ele tag", &S::height,
                 *metres);
  } else if (elevation) {
    // Not empty here, as ElevationMetres has just refused the same tag, so front() is valid; the
    // change turns "the aerodrome's" into "The aerodrome's" to start the comment.
    std::string problem = ElevationProblem(*elevation);
    problem.front() = 'T';
    WriteKeyword(out, scenery::MessageText(problem, ": altitude 0 until you set it"), &S::height,
                 "0");
  } else {
    WriteKeyword(out, "No ele tag on the aerodrome: altitude 0 until you set it", &S::height, "0");
  }
}

}  // namespace

std::string OutputName(const std::string& drawing, const char* extension) {
  return scenery::WithExtension(drawing, extension);
}

std::string CfgNamesProblem(const std::string& drawing) {
  // A drawing named field.sca would get field.sca as its SCASM output, so runvane would write over
  // its own input.
  for (const char* extension : {".sca", ".sm", ".bgc"}) {
    if (OutputName(drawing, extension) == drawing) {
      return "OUT " + drawing + " would be overwritten by its own " + extension +
             " output: give OUT another extension";
    }
  }
  // The .bgc name is checked besides the drawing because it can be the longer one: a.x gives
  // a.bgc. The .sca and .sm names differ from it only in an extension that is no longer.
  for (const std::string& name : {drawing, OutputName(drawing, ".bgc")}) {
    // Keyword, blank and value must fit one 255-character line; the longest
    // keyword that names one of these files is BGLCOMPOUTPUT.
    if (name.size() >
        scenery::ShortText::kCapacity - (runvane::KeywordOf(&S::bglCompOutput).name.size() + 1)) {
      // Of 255 characters, BGLCOMPOUTPUT takes 13 and the blank 1, which leaves 241: a name of 241
      // passes, one of 242 ends here.
      return "the file name " + name + " is too long for a CFG line";
    }
    for (char c : name) {
      // Without the cast, bytes above 127 would be negative where char is signed and count as
      // below 32, so accented names in UTF-8 would be refused.
      if (static_cast<unsigned char>(c) < 32 || c == 127) {
        return "the file name " + name + " holds a control character";
      }
    }
    if (name.front() == ' ') return "the file name \"" + name + "\" starts with a blank";
    if (HoldsSearchedKeyword(name)) {
      return "the file name " + name + " holds " + SearchedKeywords() +
             ", which runvane would read as that keyword";
    }
  }
  return "";
}

std::optional<scenery::ShortText> ElevationMetres(std::string_view ele) {
  const TagMeasure height = ParseMeasure(ele, kElevationBounds);
  if (height.problem != MeasureProblem::None) return std::nullopt;
  return MetresText(height.metres);
}

// Asks ElevationMetres itself and quotes the limits from the same kElevationBounds, so the message
// cannot disagree with the check.
std::string ElevationProblem(std::string_view ele) {
  if (ElevationMetres(ele)) return "";
  return scenery::MessageText("the aerodrome's ele tag \"", scenery::PrintableText(ele),
                              "\" is no height (metres, or feet with ft, from ",
                              MetresText(kElevationBounds.lowest), " to ",
                              MetresText(kElevationBounds.highest), " m)");
}

bool WriteRunvaneCfg(scenery::OutputFile& out, const CfgContent& content) {
  // A failed write throws FileWriteError out of the call that meets it; the remaining lines are
  // skipped, and earlier ones may already be in the file. Close stays inside the try so that the
  // same error there also ends as false.
  try {
    out.Line("; runvane configuration for ", content.drawing, ", written by prepdxf");
    out.Line("; File names are relative to the folder runvane is started in.");
    WriteKeyword(out, "The drawing to translate", &S::input, content.drawing);
    WriteKeyword(out, "SCASM output", &S::output, OutputName(content.drawing, ".sca"));
    WriteKeyword(out, "Scenery Maker output", &S::smOutput, OutputName(content.drawing, ".sm"));
    WriteKeyword(out, "BglComp output", &S::bglCompOutput, OutputName(content.drawing, ".bgc"));
    WriteReferencePoint(out, content.origin.LatitudeParts(), true);
    WriteReferencePoint(out, content.origin.LongitudeParts(), false);
    WriteHeight(out, content.elevation);
    for (const DefaultComment& keyword : kDefaultComments) {
      // Asked of runvane's table, because a keyword commented here may have lost its default, and
      // WriteDefault would then have no value to write.
      if (runvane::KeywordOf(keyword.setting).HasDefault()) {
        WriteDefault(out, keyword.setting, keyword.comment);
      }
    }
    for (const runvane::Keyword& keyword : runvane::Keywords()) {
      // Picks up the keywords with a default that kDefaultComments does not list; the CommentOf
      // test keeps the others from appearing twice.
      if (keyword.HasDefault() && CommentOf(keyword.value) == nullptr) {
        WriteDefault(out, keyword.value, "Filled in by runvane when missing");
      }
    }
    return out.Close();
  } catch (const scenery::FileWriteError&) {
    return false;
  }
}

}  // namespace prepdxf
