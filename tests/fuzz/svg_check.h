// Whether a picture file is a well-formed SVG document as sceneview writes
// it: the XML declaration, one svg element holding every other, elements
// closed in order, attribute values quoted, text and values free of markup
// characters but through entities, plain ASCII (DEL, which XML takes,
// included) in CR LF lines, and no number in an attribute longer than a
// drawable coordinate's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "untraced.h"

namespace fuzzing {

namespace svg_check {

inline bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == ':';
}

// An entity at `at` (which holds '&'): a named one of XML or &#xHEX;.
inline bool IsEntity(std::string_view text, std::size_t at, std::size_t& length) {
  for (std::string_view named : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
    if (text.substr(at, named.size()) == named) {
      length = named.size();
      return true;
    }
  }
  if (text.substr(at, 3) != "&#x") return false;
  std::size_t end = at + 3;
  while (end < text.size() &&
         std::string_view("0123456789ABCDEFabcdef").find(text[end]) != std::string_view::npos) {
    ++end;
  }
  if (end == at + 3 || end >= text.size() || text[end] != ';') return false;
  length = end + 1 - at;
  return true;
}

// Character data from `at` up to the next '<' or `stop`; false at a raw '&'.
inline bool SkipCharacterData(std::string_view text, std::size_t& at, char stop) {
  while (at < text.size() && text[at] != '<' && text[at] != stop) {
    if (text[at] == '&') {
      std::size_t length = 0;
      if (!IsEntity(text, at, length)) return false;
      at += length;
    } else {
      ++at;
    }
  }
  return true;
}

}  // namespace svg_check

// Empty when `picture` is well formed, else what is wrong with it.
FUZZ_UNTRACED inline std::string SvgFault(std::string_view picture) {
  using namespace svg_check;
  constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n";
  constexpr int kLongestNumber = 12;
  if (picture.substr(0, kDeclaration.size()) != kDeclaration) return "no XML declaration";
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const auto c = static_cast<unsigned char>(picture[i]);
    const bool lineEnd = c == '\r' ? i + 1 < picture.size() && picture[i + 1] == '\n'
                                   : c == '\n' && i > 0 && picture[i - 1] == '\r';
    if (!lineEnd && (c < 32 || c > 127)) {
      return "a byte that is no ASCII text in CR LF lines at " + std::to_string(i);
    }
  }
  std::vector<std::string_view> open;
  bool rootSeen = false;
  std::size_t at = kDeclaration.size();
  while (at < picture.size()) {
    if (picture[at] != '<') {
      if (open.empty() && picture[at] != '\r' && picture[at] != '\n') return "text outside svg";
      if (!SkipCharacterData(picture, at, '<')) return "a raw & in text";
      continue;
    }
    const bool closing = at + 1 < picture.size() && picture[at + 1] == '/';
    std::size_t nameStart = at + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (nameEnd < picture.size() && IsNameCharacter(picture[nameEnd])) ++nameEnd;
    if (nameEnd == nameStart) return "a tag without a name at " + std::to_string(at);
    const std::string_view name = picture.substr(nameStart, nameEnd - nameStart);
    at = nameEnd;
    if (closing) {
      if (open.empty() || open.back() != name) return "</" + std::string(name) + "> out of order";
      open.pop_back();
      if (at >= picture.size() || picture[at] != '>') return "an unended closing tag";
      ++at;
      continue;
    }
    if (open.empty() && (rootSeen || name != "svg")) return "a second root or no svg root";
    rootSeen = true;
    // Attributes: blank, name, =, a quoted value.
    for (;;) {
      if (at >= picture.size()) return "an unended tag";
      if (picture[at] == '>' || picture.substr(at, 2) == "/>") break;
      if (picture[at] != ' ') return "no blank before an attribute at " + std::to_string(at);
      std::size_t attributeEnd = ++at;
      while (attributeEnd < picture.size() && IsNameCharacter(picture[attributeEnd])) {
        ++attributeEnd;
      }
      if (attributeEnd == at || picture.substr(attributeEnd, 2) != "=\"") {
        return "a malformed attribute at " + std::to_string(at);
      }
      at = attributeEnd + 2;
      const std::size_t valueStart = at;
      if (!SkipCharacterData(picture, at, '"')) return "a raw & in an attribute";
      if (at >= picture.size() || picture[at] != '"') return "a < in an attribute value";
      // Numbers of the geometry: none longer than a drawable coordinate's.
      int digits = 0;
      for (std::size_t i = valueStart; i < at; ++i) {
        digits = picture[i] >= '0' && picture[i] <= '9' ? digits + 1 : 0;
        if (digits > kLongestNumber) return "a number past drawing at " + std::to_string(i);
      }
      ++at;
    }
    if (picture[at] == '/') {
      at += 2;
    } else {
      open.push_back(name);
      ++at;
    }
  }
  if (!open.empty()) return "<" + std::string(open.back()) + "> never closed";
  if (!rootSeen) return "no svg element";
  if (!picture.ends_with("</svg>\r\n")) return "no end after the svg element";
  return {};
}

}  // namespace fuzzing
