// Recognising a drawing that is not in the fixed R12 layout.
#include "drawing_layout.h"

#include "console.h"
#include "file_errors.h"
#include "line_reader.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
// R12 is the last version whose entities keep the fixed layout.
constexpr int kLastFixedLayoutVersion = 1009;

std::string_view Trimmed(std::string_view text) {
  text = TrimLeadingView(text);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// "AC" followed by a version number later than R12's.
bool IsLaterVersion(std::string_view version) {
  if (version.size() < 3 || version.substr(0, 2) != "AC") return false;
  int number = 0;
  for (char c : version.substr(2)) {
    if (c < '0' || c > '9' || number > 100000) return false;
    number = number * 10 + (c - '0');
  }
  return number > kLastFixedLayoutVersion;
}

char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool BeginsWith(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (UpperCase(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

DrawingLayout InspectDrawingLayout(std::string_view drawingName) {
  DrawingLayout layout;
  LineReader lines;
  if (!lines.Open(drawingName)) return layout;
  try {
    std::string_view line;
    if (!lines.ReadLine(line)) return layout;
    if (line.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
      layout.kind = DrawingKind::Binary;
      return layout;
    }
    do {
      std::string_view text = Trimmed(line);
      if (text == "ENDSEC" || text == "ENTITIES") break;
      // The variable's name is followed by its group code and its value.
      if (text == "$ACADVER") {
        std::string_view value;
        if (lines.SkipLines(1) && lines.ReadLine(value) && IsLaterVersion(Trimmed(value))) {
          layout.kind = DrawingKind::LaterVersion;
          layout.version = Trimmed(value);
        }
        break;
      }
    } while (lines.ReadLine(line));
  } catch (const FileReadError&) {
    // The scans meet the same failure and report it.
  }
  return layout;
}

ShortText LayoutWarning(const DrawingLayout& layout, std::string_view inputName) {
  constexpr std::string_view kOnlyFixedLayout =
      "; only R12 drawings in the fixed layout are read. Convert it with prepdxf first.";
  switch (layout.kind) {
    case DrawingKind::Binary:
      return Concat("Warning: ", inputName, " is a binary DXF", kOnlyFixedLayout);
    case DrawingKind::LaterVersion:
      return Concat("Warning: ", inputName, " is a DXF of version ", layout.version,
                    kOnlyFixedLayout);
    case DrawingKind::FixedLayoutCandidate:
      break;
  }
  return ShortText();
}

void WarnIfNotInFixedLayout(std::string_view inputName) {
  ShortText warning = LayoutWarning(InspectDrawingLayout(inputName), inputName);
  if (warning.empty()) return;
  int colour = console::CurrentTextColour();
  console::SetTextColour(kYellow);
  console::WriteErrorLine(warning);
  console::SetTextColour(colour);
}

bool BeginsWithEntityName(std::string_view text) {
  for (std::string_view name : {"VERTEX", "SEQEND", "POLYLINE", "LINE", "LWPOLYLINE", "ENDSEC"}) {
    if (BeginsWith(text, name)) return true;
  }
  return false;
}

}  // namespace scenery
