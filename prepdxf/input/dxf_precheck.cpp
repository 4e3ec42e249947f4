#include "input/dxf_precheck.h"

#include <cpl_vsi.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "base/dxf_words.h"
#include "base/output_mark.h"
#include "input/arc_extent.h"
#include "input/block_count.h"
#include "input/fit_point_splines.h"
#include "input/watchdog.h"

namespace prepdxf {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Only the start of a line is looked at; the rest is passed over.
constexpr std::size_t kKeptLength = 256;
// Of the file itself, as much as tells whether prepdxf wrote it.
const std::size_t kStartKept = MarkedStartBytes();

struct TextLine {
  std::string text;  // at most kKeptLength characters
  bool ended = false;
  bool loneCrAtEnd = false;  // ended by a CR that is the last byte of the file
};

// Lines as GDAL's DXF reader splits them: a CR, an LF, CR LF or LF CR ends one.
class LineSplitter {
 public:
  explicit LineSplitter(VSILFILE* file) : file_(file) {}

  // False at the end of the file, with nothing read.
  bool Next(TextLine& line, bool& zeroByte) {
    line.text.clear();
    line.ended = false;
    line.loneCrAtEnd = false;
    if (Peek() < 0) return false;
    for (;;) {
      int c = Get();
      if (c < 0) return true;
      if (c == 0) {
        zeroByte = true;
        return true;
      }
      if (c == '\r' || c == '\n') {
        int pair = c == '\r' ? '\n' : '\r';
        if (Peek() == pair) {
          Get();
        } else if (c == '\r' && Peek() < 0) {
          line.loneCrAtEnd = true;
        }
        line.ended = true;
        ++number_;
        return true;
      }
      if (c >= 0x80) {
        nonAscii_ = true;
        if (c < 0xA0) bytes80To9F_ = true;
      }
      if (line.text.size() < kKeptLength) line.text.push_back(static_cast<char>(c));
    }
  }

  std::uint64_t Number() const { return number_; }
  // The first bytes of the file as they stand, up to `kStartKept`.
  const std::string& Start() const { return start_; }
  // Of the bytes read so far.
  bool NonAscii() const { return nonAscii_; }
  bool Bytes80To9F() const { return bytes80To9F_; }

 private:
  int Peek() {
    if (at_ == size_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[at_]);
  }
  int Get() {
    int c = Peek();
    if (c >= 0) ++at_;
    return c;
  }
  bool Fill() {
    size_ = VSIFReadL(buffer_, 1, sizeof buffer_, file_);
    at_ = 0;
    if (start_.size() < kStartKept) {
      start_.append(buffer_, std::min(size_, kStartKept - start_.size()));
    }
    NoteProgress();
    return size_ > 0;
  }

  VSILFILE* file_;
  char buffer_[65536];
  std::size_t size_ = 0;
  std::size_t at_ = 0;
  std::uint64_t number_ = 0;
  std::string start_;
  bool nonAscii_ = false;
  bool bytes80To9F_ = false;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A group code as GDAL takes it: a whole number, blanks around it allowed.
bool GroupCode(std::string_view text, int& code) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 9) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  return error == std::errc() && end == text.data() + text.size();
}

std::string LineText(std::uint64_t number) {
  return "line " + std::to_string(number);
}

// The section a drawing is in, as the pairs go by; GDAL can neither read a
// section begun inside another nor one the file ends in.
class SectionState {
 public:
  // Empty, or what is wrong with a SECTION on `line`.
  std::string Take(int code, std::string_view value, std::uint64_t line) {
    if (namePending_ && code == 2) {
      name_ = Named(value);
      namePending_ = false;
    }
    if (code != 0) return {};
    namePending_ = false;
    if (IsDxfWord(value, "ENDSEC")) beganOn_ = 0;
    if (!IsDxfWord(value, "SECTION")) return {};
    if (beganOn_ != 0) return LineText(line) + ": a section begins inside " + Description();
    beganOn_ = line;
    name_.clear();
    namePending_ = true;
    return {};
  }

  bool Open() const { return beganOn_ != 0; }
  // "the ENTITIES section begun on line 3, which has no ENDSEC"
  std::string Description() const {
    return "the " + (name_.empty() ? "" : name_ + " ") + "section begun on " + LineText(beganOn_) +
           ", which has no ENDSEC";
  }

 private:
  // Only a name made of letters, digits and underscores is shown.
  static std::string Named(std::string_view value) {
    for (char c : value) {
      bool plain =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      if (!plain) return {};
    }
    return std::string(value);
  }

  std::uint64_t beganOn_ = 0;  // 0: between sections
  std::string name_;
  bool namePending_ = false;
};

class VsiFile {
 public:
  explicit VsiFile(const std::string& path) : file_(VSIFOpenL(path.c_str(), "rb")) {}
  ~VsiFile() {
    if (file_ != nullptr) VSIFCloseL(file_);
  }
  VsiFile(const VsiFile&) = delete;
  VsiFile& operator=(const VsiFile&) = delete;
  VSILFILE* get() const { return file_; }

 private:
  VSILFILE* file_;
};

}  // namespace

std::string CheckDxfText(const std::string& path, const DxfLimits& limits, DxfFacts& facts) {
  facts = DxfFacts{};
  VsiFile file(path);
  if (file.get() == nullptr) return {};  // GDAL reports what it cannot open
  LineSplitter lines(file.get());
  DxfFactReader factReader(facts);
  BlockCount blocks;
  ArcExtent arcs;
  SectionState section;
  std::string entity;
  TextLine codeLine;
  TextLine valueLine;
  bool zeroByte = false;
  bool lastLineUnended = false;
  for (bool first = true;; first = false) {
    if (!lines.Next(codeLine, zeroByte)) break;
    if (first) facts.writtenByPrepdxf = IsPrepdxfDrawing(lines.Start());
    if (first && codeLine.text.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
      facts.binary = true;
      return {};
    }
    // A byte order mark reads as part of a code 0, which GDAL takes it for.
    if (first && codeLine.text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      codeLine.text.erase(0, kByteOrderMark.size());
    }
    std::uint64_t codeNumber = lines.Number() + (codeLine.ended ? 0 : 1);
    if (zeroByte) return LineText(codeNumber) + " holds a zero byte, which no DXF text has";
    int code = 0;
    if (!GroupCode(codeLine.text, code)) {
      return LineText(codeNumber) + ": the group code \"" + codeLine.text +
             "\" is not a whole number";
    }
    if (!codeLine.ended || !lines.Next(valueLine, zeroByte)) {
      return "the drawing ends after the group code on " + LineText(codeNumber) +
             ", without its value";
    }
    if (zeroByte) return LineText(codeNumber + 1) + " holds a zero byte, which no DXF text has";
    // A last value line without its line end is left out by GDAL; no harm,
    // unless it was the ENDSEC of an open section.
    if (!valueLine.ended) {
      lastLineUnended = true;
      break;
    }
    std::string_view value = Trimmed(valueLine.text);
    if (code == 0) entity = value;
    factReader.Take(code, value);
    arcs.Take(entity, code, value);
    facts.splines.Take(code, value, lines.Number());
    // GDAL stops at the EOF marker between sections only; inside one it reads
    // on, and so does this check.
    if (blocks.Take(code, value) && !section.Open()) break;
    if (std::string problem = section.Take(code, value, lines.Number()); !problem.empty()) {
      return problem;
    }
    if (valueLine.loneCrAtEnd) {
      return "the drawing ends in a lone carriage return after the value on " +
             LineText(lines.Number()) + " (GDAL cannot read such an end)";
    }
  }
  if (section.Open()) {
    return "the drawing ends inside " + section.Description() +
           (lastLineUnended ? " (GDAL leaves out the last line, which has no line end)" : "");
  }
  factReader.Finish();
  facts.splines.Finish();
  facts.nonAsciiText = lines.NonAscii();
  facts.bytes80To9F = lines.Bytes80To9F();
  std::string problem = blocks.Check(limits.maxEntities, limits.maxPerInsert, limits.maxNesting);
  facts.longestArc = arcs.LongestArc(blocks.Deepest());
  return problem;
}

}  // namespace prepdxf
