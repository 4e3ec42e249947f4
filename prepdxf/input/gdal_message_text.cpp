/*
 * Rewrites a GDAL message in three passes run by UserMessage: the parser's line number is
 * replaced, source paths are dropped word by word, and whole sentences that name a setting are
 * left out. The path pass also joins the words with single spaces, which the later split into
 * sentences and NamesSetting's split into words rely on.
 */
#include "input/gdal_message_text.h"

#include <string>

namespace prepdxf {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A path of GDAL's sources, such as "./ogr/ogrsf_frmts/dxf/ogrdxflayer.cpp,".
bool IsSourcePath(std::string_view word) {
  // Takes off a line number joined to the path, so "layer.cpp:120:" is tested as "layer.cpp".
  while (!word.empty() && (word.back() == ',' || word.back() == ':' || IsDigit(word.back()))) {
    word.remove_suffix(1);
  }
  return EndsWith(word, ".cpp") || EndsWith(word, ".c") || EndsWith(word, ".h");
}

// A setting alone (OGR_ARC_STEPSIZE) or with its value (NAME=NO).
bool IsSettingName(std::string_view word) {
  word = word.substr(0, word.find('='));
  // Drops punctuation after the name, such as the full stop of a sentence ending in it.
  while (!word.empty() && !(word.back() >= 'A' && word.back() <= 'Z') && !IsDigit(word.back())) {
    word.remove_suffix(1);
  }
  // The underscore and the least length keep plain capitals such as "DXF" from passing for a
  // setting.
  if (word.size() < 5 || word.find('_') == std::string_view::npos) return false;
  for (char c : word) {
    if (!(c >= 'A' && c <= 'Z') && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

// Words without source paths, and the number and colon that follow a path.
std::string WithoutSourcePaths(std::string_view text) {
  std::string kept;
  bool afterPath = false;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    std::string_view word = text.substr(start, i - start);
    if (word.empty()) break;
    if (IsSourcePath(word)) {
      // After a comma the line number is a word of its own: of "layer.cpp, 120: bad arc" only "bad
      // arc" is kept. After a colon it was part of the path word.
      afterPath = word.back() == ',';
      continue;
    }
    if (afterPath) {
      // Only the word right after the path can be its line number; later numbers belong to the
      // message.
      afterPath = false;
      std::string_view bare = word;
      while (!bare.empty() && (bare.back() == ':' || bare.back() == ',')) bare.remove_suffix(1);
      bool number = !bare.empty();
      for (char c : bare) number = number && IsDigit(c);
      if (number) continue;
    }
    if (!kept.empty()) kept += ' ';
    kept += word;
  }
  return kept;
}

bool NamesSetting(std::string_view sentence) {
  if (sentence.find("configuration option") != std::string_view::npos) return true;
  std::size_t i = 0;
  while (i < sentence.size()) {
    std::size_t end = sentence.find(' ', i);
    if (end == std::string_view::npos) end = sentence.size();
    if (IsSettingName(sentence.substr(i, end - i))) return true;
    i = end + 1;
  }
  return false;
}

// The map reader's word for a PBF it cannot parse names the line of its own
// source that gave up, which tells the user nothing of the file.
constexpr std::string_view kParserLine = "Parsing error occurred at line ";

std::string WithoutParserLine(std::string_view text) {
  const std::size_t at = text.find(kParserLine);
  if (at == std::string_view::npos) return std::string(text);
  std::size_t end = at + kParserLine.size();
  const std::size_t digits = end;
  while (end < text.size() && IsDigit(text[end])) ++end;
  // Without digits after the phrase the text is passed on unchanged.
  if (end == digits) return std::string(text);
  return std::string(text.substr(0, at)) +
         "Parsing error occurred: the file is damaged or cut short" + std::string(text.substr(end));
}

}  // namespace

std::string UserMessage(std::string_view gdalMessage) {
  std::string text = WithoutSourcePaths(WithoutParserLine(gdalMessage));
  std::string kept;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(". ", i);
    // The full stop stays with its sentence and the space goes to the next, where it is trimmed.
    // "Cannot read arc. Set OGR_ARC_STEPSIZE to 4." is cut in two and keeps "Cannot read arc."; a
    // number like 3.5 is not split, having no space after its point.
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view sentence = std::string_view(text).substr(i, end - i);
    while (!sentence.empty() && IsBlank(sentence.front())) sentence.remove_prefix(1);
    if (!sentence.empty() && !NamesSetting(sentence)) {
      if (!kept.empty()) kept += ' ';
      kept += sentence;
    }
    i = end;
  }
  // Reached when the message was empty or each of its sentences was dropped, so the caller still
  // has something to show.
  if (kept.empty()) kept = "no details given";
  return kept;
}

}  // namespace prepdxf
