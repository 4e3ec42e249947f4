// Recognising a drawing that is not in the fixed R12 layout.
#include "drawing_layout.h"

#include "console.h"
#include "file_errors.h"
#include "line_reader.h"
#include "message_text.h"
#include "text_helpers.h"

namespace scenery {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
// Lines of comments and section opening before the HEADER section's name.
constexpr int kLinesBeforeHeader = 32;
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

// The group codes after the name of a LINE or VERTEX that the reader counts
// on: two pairs of any kind, then the coordinates, then the next entity.
bool FitsLayout(std::string_view entity, const int* codes, int count) {
  static constexpr int kLine[] = {10, 20, 30, 11, 21, 31};
  static constexpr int kVertex[] = {10, 20, 30};
  const int* expected = entity == "LINE" ? kLine : kVertex;
  int expectedCount = entity == "LINE" ? 6 : 3;
  if (count != 2 + expectedCount) return false;
  for (int i = 0; i < expectedCount; ++i) {
    if (codes[2 + i] != expected[i]) return false;
  }
  return true;
}

// A group code line: a whole number with blanks around it; -1 otherwise.
int GroupCode(std::string_view line) {
  std::string_view text = Trimmed(line);
  if (text.empty() || text.size() > 4) return -1;
  int code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    code = code * 10 + (c - '0');
  }
  return code;
}

// Reads the ENTITIES section pair by pair, from the line after its name, and
// compares the first LINE, VERTEX and LWPOLYLINE entities with the layout.
void InspectEntities(LineReader& lines, DrawingLayout& layout) {
  constexpr int kMostCodes = 16;
  // An entity of a great many groups (a long hatch or text) ends the search too.
  constexpr int kPairsInspected = 50 * kEntitiesInspected;
  // Counted here: the reader's own count may have to read the file again.
  std::uint64_t lineNumber = lines.LineNumber();
  int code = -1;
  std::string_view value;
  // The group code is taken before the value is read: a read may move the
  // buffer that a line's view points into.
  auto readPair = [&] {
    std::string_view codeLine;
    if (!lines.ReadLine(codeLine)) return false;
    code = GroupCode(codeLine);
    if (!lines.ReadLine(value)) return false;
    lineNumber += 2;
    return true;
  };
  if (!readPair()) return;
  int pairs = 0;
  for (int inspected = 0; inspected < kEntitiesInspected; ++inspected) {
    if (code != 0) return;  // not where a pair begins: no judgement
    ShortText entity(Trimmed(value));
    if (entity.view() == "ENDSEC" || entity.view() == "EOF") return;
    const std::uint64_t entityLine = lineNumber;
    auto outside = [&] {
      layout.kind = DrawingKind::EntityOutsideLayout;
      layout.entity = entity;
      layout.entityLine = entityLine;
    };
    // R12 has no lightweight polylines: its name alone says enough.
    if (entity.view() == "LWPOLYLINE") return outside();
    const bool judged = entity.view() == "LINE" || entity.view() == "VERTEX";
    int codes[kMostCodes];
    int count = 0;
    for (;;) {
      if (!readPair() || ++pairs > kPairsInspected) return;
      if (code == 0) break;
      if (count < kMostCodes) codes[count] = code;
      ++count;
    }
    if (judged && !FitsLayout(entity, codes, count > kMostCodes ? kMostCodes : count)) {
      return outside();
    }
  }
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
    // The HEADER section opens a drawing that has one, after at most a few
    // comment lines: a drawing without it is not read line by line.
    bool inHeader = false;
    bool atEntities = false;
    for (int read = 1;; ++read) {
      std::string_view text = Trimmed(line);
      inHeader = text == "HEADER";
      atEntities = text == "ENTITIES";
      if (inHeader || atEntities || read == kLinesBeforeHeader) break;
      if (!lines.ReadLine(line)) return layout;
    }
    while (inHeader && lines.ReadLine(line)) {
      std::string_view text = Trimmed(line);
      atEntities = text == "ENTITIES";
      if (atEntities || text == "ENDSEC") break;
      // The variable's name is followed by its group code and its value.
      if (text == "$ACADVER") {
        std::string_view value;
        if (lines.SkipLines(1) && lines.ReadLine(value) && IsLaterVersion(Trimmed(value))) {
          layout.kind = DrawingKind::LaterVersion;
          layout.version = Trimmed(value);
          return layout;
        }
        break;
      }
    }
    while (!atEntities && lines.ReadLineWith("ENTITIES", WordPlace::Anywhere, line)) {
      atEntities = Trimmed(line) == "ENTITIES";
    }
    if (atEntities) InspectEntities(lines, layout);
  } catch (const FileReadError&) {
    // The scans meet the same failure and report it.
  }
  return layout;
}

std::string LayoutWarning(const DrawingLayout& layout, std::string_view inputName) {
  constexpr std::string_view kOnlyFixedLayout =
      "; only R12 drawings in the fixed layout are read. Convert it with prepdxf first.";
  switch (layout.kind) {
    case DrawingKind::Binary:
      return MessageText("Warning: ", inputName, " is a binary DXF", kOnlyFixedLayout);
    case DrawingKind::LaterVersion:
      return MessageText("Warning: ", inputName, " is a DXF of version ", layout.version,
                         kOnlyFixedLayout);
    case DrawingKind::EntityOutsideLayout:
      return MessageText("Warning: ", inputName, " holds a ", layout.entity, " at line ",
                         WideIntToText(layout.entityLine), " that is not in the fixed layout",
                         kOnlyFixedLayout);
    case DrawingKind::FixedLayoutCandidate:
      break;
  }
  return {};
}

void WarnIfNotInFixedLayout(std::string_view inputName) {
  std::string warning = LayoutWarning(InspectDrawingLayout(inputName), inputName);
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
