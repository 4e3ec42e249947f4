// The CFG values that the output syntaxes cannot take.
#include "config_values.h"

#include <optional>

#include "colour_code.h"
#include "console.h"
#include "layer_table.h"
#include "message_text.h"
#include "scenery_maker_values.h"
#include "text_helpers.h"

namespace runvane {

namespace {

namespace console = scenery::console;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with a point and more digits or none, or a point and digits, and
// not all zeros. Trailing blanks stand harmlessly between the statement's
// words, so they do not count.
bool IsWidth(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  bool point = false;
  bool digits = false;
  bool aboveZero = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    digits = true;
    aboveZero = aboveZero || c != '0';
  }
  return digits && aboveZero;
}

// Decimal digits alone, of a value up to 99: the Scenery Maker statement
// reads nothing else as written.
bool IsBrightness(std::string_view text) {
  if (text.empty()) return false;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > 99) return false;
  }
  return true;
}

// The kind of value a layer that is not excluded takes from the keyword;
// empty when no written layer takes it.
std::optional<ValueKind> WrittenKind(ConfigValue ConfigSettings::*value,
                                     const ConfigSettings& settings) {
  for (Layer layer : kAllLayers) {
    if (LayerExcluded(layer, settings)) continue;
    const LayerRow& row = LayerRowOf(layer);
    if (row.colour == value) return ValueKind::Colour;
    if (row.width == value) return ValueKind::Width;
    // A brightness is written only when its keyword is given.
    if (row.brightness == value && (settings.*value).given) return ValueKind::Brightness;
  }
  return std::nullopt;
}

// What the enabled passes write for the value: SCASM and BglComp as given;
// Scenery Maker the colour name or the brightness scale of its own.
std::string WrittenAs(ValueKind kind, std::string_view value, const ConfigSettings& settings) {
  const bool asGiven = settings.output.given || settings.bglCompOutput.given;
  if (kind == ValueKind::Width || !settings.smOutput.given) return "written as given";
  const scenery::ShortText own = kind == ValueKind::Colour
                                     ? scenery::ColourCode(value)
                                     : scenery::IntToText(BrightnessValue(value));
  return scenery::MessageText(asGiven ? "written as given, and as " : "written as ", own,
                              " in the Scenery Maker output");
}

}  // namespace

std::string_view ValueFault(ValueKind kind, std::string_view value) {
  switch (kind) {
    case ValueKind::Colour:
      return scenery::IsColourCode(value) ? "" : "not a colour code";
    case ValueKind::Width:
      return IsWidth(value) ? "" : "not a width in metres";
    case ValueKind::Brightness:
      return IsBrightness(value) ? "" : "not a brightness";
  }
  return {};
}

std::string_view ValueRule(ValueKind kind) {
  switch (kind) {
    case ValueKind::Colour:
      return "0 to 9, A to F, 11 to 16";
    case ValueKind::Width:
      return "a decimal number above 0";
    case ValueKind::Brightness:
      return "a whole number from 0 to 99";
  }
  return {};
}

void WarnOfUnusableValues(const ConfigSettings& settings) {
  const int colour = console::CurrentTextColour();
  bool warned = false;
  for (const Keyword& keyword : Keywords()) {
    if (keyword.value == nullptr) continue;
    const std::optional<ValueKind> kind = WrittenKind(keyword.value, settings);
    if (!kind) continue;
    const std::string_view value = (settings.*keyword.value).value;
    const std::string_view fault = ValueFault(*kind, value);
    if (fault.empty()) continue;
    console::SetTextColour(scenery::kYellow);
    console::WriteErrorLine(scenery::MessageText("Warning: ", keyword.name, " \"", value, "\" is ",
                                                 fault, " (", ValueRule(*kind), "); ",
                                                 WrittenAs(*kind, value, settings)));
    warned = true;
  }
  if (warned) console::SetTextColour(colour);
}

}  // namespace runvane
