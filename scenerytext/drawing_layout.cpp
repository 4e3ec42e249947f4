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

constexpr int kComment = 999;

// The drawing read as it is built: a group code line, then its value line.
// Only a value that follows its group code counts, so that a name such as
// $ACADVER or ENTITIES given as another group's value is never taken for
// what it names.
class GroupPairs {
 public:
  explicit GroupPairs(LineReader& lines) : lines_(lines), lineNumber_(lines.LineNumber()) {}

  // The next pair; false when the drawing ends inside it. The group code is
  // taken before the value is read: a read may move the buffer that a
  // line's view points into.
  bool Read() {
    std::string_view codeLine;
    return lines_.ReadLine(codeLine) && ReadValueOf(codeLine);
  }
  // The pair whose code line was read already.
  bool ReadValueOf(std::string_view codeLine) {
    code_ = GroupCode(codeLine);
    if (!lines_.ReadLine(value_)) return false;
    lineNumber_ += 2;
    return true;
  }
  int Code() const { return code_; }
  std::string_view Value() const { return Trimmed(value_); }
  bool Is(int code, std::string_view value) const { return code_ == code && Value() == value; }
  // The line of the value; counted here, as the reader's own count may have
  // to read the file again.
  std::uint64_t ValueLine() const { return lineNumber_; }

 private:
  LineReader& lines_;
  int code_ = -1;
  std::string_view value_;
  std::uint64_t lineNumber_;
};

// Reads the ENTITIES section pair by pair, from the line after its name, and
// compares the first LINE, VERTEX and LWPOLYLINE entities with the layout.
void InspectEntities(LineReader& lines, DrawingLayout& layout) {
  constexpr int kMostCodes = 16;
  // An entity of a great many groups (a long hatch or text) ends the search too.
  constexpr int kPairsInspected = 50 * kEntitiesInspected;
  GroupPairs pair(lines);
  if (!pair.Read()) return;
  int pairs = 0;
  for (int inspected = 0; inspected < kEntitiesInspected; ++inspected) {
    if (pair.Code() != 0) return;  // not where an entity begins: no judgement
    ShortText entity(pair.Value());
    if (entity.view() == "ENDSEC" || entity.view() == "EOF") return;
    const std::uint64_t entityLine = pair.ValueLine();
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
      if (!pair.Read() || ++pairs > kPairsInspected) return;
      if (pair.Code() == 0) break;
      if (count < kMostCodes) codes[count] = pair.Code();
      ++count;
    }
    if (judged && !FitsLayout(entity, codes, count > kMostCodes ? kMostCodes : count)) {
      return outside();
    }
  }
}

// Passes over the rest of a section in bulk, up to its ENDSEC, and reads the
// pair after it, which opens the next section or ends the drawing. An
// ENDSEC that is some other group's value is passed by. False when the
// drawing ends first.
bool SkipSection(LineReader& lines, GroupPairs& pair) {
  std::string_view line;
  while (lines.ReadLineWith("ENDSEC", WordPlace::Anywhere, line)) {
    if (Trimmed(line) != "ENDSEC") continue;
    if (!pair.Read()) return false;
    if (pair.Is(0, "SECTION") || pair.Is(0, "EOF")) return true;
  }
  return false;
}

// Reads the HEADER section's variables, each a group 9 naming it and the
// groups of its value, up to $ACADVER and its value or up to the section's end.
void ReadVersion(GroupPairs& pair, DrawingLayout& layout) {
  while (pair.Read() && !pair.Is(0, "ENDSEC")) {
    if (!pair.Is(9, "$ACADVER")) continue;
    if (pair.Read() && pair.Code() == 1 && IsLaterVersion(pair.Value())) {
      layout.kind = DrawingKind::LaterVersion;
      layout.version = pair.Value();
    }
    return;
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
  // Comment pairs before the first section.
  constexpr int kMostComments = 16;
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
    // A section opens the drawing after at most a few comments: a drawing
    // that is not built of sections is not judged.
    GroupPairs pair(lines);
    if (!pair.ReadValueOf(line)) return layout;
    for (int comments = 0; pair.Code() == kComment; ++comments) {
      if (comments == kMostComments || !pair.Read()) return layout;
    }
    while (pair.Is(0, "SECTION")) {
      if (!pair.Read() || pair.Code() != 2) return layout;
      if (pair.Value() == "ENTITIES") {
        InspectEntities(lines, layout);
        return layout;
      }
      // $ACADVER counts only in the HEADER section.
      if (pair.Value() == "HEADER") {
        ReadVersion(pair, layout);
        if (layout.kind != DrawingKind::FixedLayoutCandidate) return layout;
      }
      const bool next = pair.Is(0, "ENDSEC") ? pair.Read() : SkipSection(lines, pair);
      if (!next) return layout;
    }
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

std::string DrawingAsConfigurationNote(std::string_view cfgFileName,
                                       std::string_view inputKeyword) {
  LineReader lines;
  if (!lines.Open(cfgFileName)) return {};
  bool drawing = false;
  try {
    // A binary drawing, or one whose first group after its comments opens
    // a section.
    std::string_view line;
    if (!lines.ReadLine(line)) return {};
    drawing = line.substr(0, kBinarySentinel.size()) == kBinarySentinel;
    if (!drawing) {
      GroupPairs pair(lines);
      bool read = pair.ReadValueOf(line);
      while (read && pair.Code() == kComment) read = pair.Read();
      drawing = read && pair.Is(0, "SECTION");
    }
  } catch (const FileReadError&) {
    // Not readable as a drawing either.
  }
  if (!drawing) return {};
  return MessageText(cfgFileName,
                     " is a DXF drawing, not a CFG file: give the CFG file that names "
                     "the drawing on its ",
                     inputKeyword, " line.");
}

bool BeginsWithEntityName(std::string_view text) {
  for (std::string_view name : {"VERTEX", "SEQEND", "POLYLINE", "LINE", "LWPOLYLINE", "ENDSEC"}) {
    if (BeginsWith(text, name)) return true;
  }
  return false;
}

}  // namespace scenery
