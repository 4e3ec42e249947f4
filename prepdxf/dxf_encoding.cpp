#include "dxf_encoding.h"

#include <array>
#include <charconv>

namespace prepdxf {

namespace {

struct CodePage {
  std::string_view name;  // as $DWGCODEPAGE gives it, compared without regard to case
  std::string_view encoding;
};

constexpr std::array<CodePage, 42> kCodePages = {{
    {"ansi_874", "CP874"},       {"ansi_932", "CP932"},       {"ansi_936", "CP936"},
    {"ansi_949", "CP949"},       {"ansi_950", "CP950"},       {"ansi_1250", "CP1250"},
    {"ansi_1251", "CP1251"},     {"ansi_1252", "CP1252"},     {"ansi_1253", "CP1253"},
    {"ansi_1254", "CP1254"},     {"ansi_1255", "CP1255"},     {"ansi_1256", "CP1256"},
    {"ansi_1257", "CP1257"},     {"ansi_1258", "CP1258"},     {"ansi_1361", "CP1361"},
    {"dos437", "CP437"},         {"dos850", "CP850"},         {"dos852", "CP852"},
    {"dos855", "CP855"},         {"dos857", "CP857"},         {"dos860", "CP860"},
    {"dos861", "CP861"},         {"dos863", "CP863"},         {"dos864", "CP864"},
    {"dos865", "CP865"},         {"dos866", "CP866"},         {"dos869", "CP869"},
    {"dos932", "CP932"},         {"iso8859-1", "ISO-8859-1"}, {"iso8859-2", "ISO-8859-2"},
    {"iso8859-3", "ISO-8859-3"}, {"iso8859-4", "ISO-8859-4"}, {"iso8859-5", "ISO-8859-5"},
    {"iso8859-6", "ISO-8859-6"}, {"iso8859-7", "ISO-8859-7"}, {"iso8859-8", "ISO-8859-8"},
    {"iso8859-9", "ISO-8859-9"}, {"mac-roman", "MACINTOSH"},  {"big5", "BIG5"},
    {"gb2312", "GB2312"},        {"ksc5601", "CP949"},        {"johab", "JOHAB"},
}};

bool SameLetters(std::string_view a, std::string_view lowerCase) {
  if (a.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerCase[i]) return false;
  }
  return true;
}

// AC1021 and later: "AC" and a release number.
bool WrittenInUtf8(std::string_view version) {
  if (version.size() < 3 || (version[0] != 'A' && version[0] != 'a') ||
      (version[1] != 'C' && version[1] != 'c')) {
    return false;
  }
  int release = 0;
  auto [end, error] = std::from_chars(version.data() + 2, version.data() + version.size(), release);
  return error == std::errc() && end == version.data() + version.size() && release >= 1021;
}

}  // namespace

std::string_view TextEncodingOf(const DxfFacts& facts) {
  if (WrittenInUtf8(facts.version)) return "UTF-8";
  for (const CodePage& page : kCodePages) {
    if (SameLetters(facts.codePage, page.name)) return page.encoding;
  }
  return "CP1252";
}

}  // namespace prepdxf
