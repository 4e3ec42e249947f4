#include "input/dxf_encoding.h"

#include <array>
#include <charconv>

#include "base/dxf_words.h"

namespace prepdxf {

namespace {

struct CodePage {
  std::string_view name;  // as $DWGCODEPAGE gives it, in capitals
  std::string_view encoding;
};

constexpr std::array<CodePage, 42> kCodePages = {{
    {"ANSI_874", "CP874"},       {"ANSI_932", "CP932"},       {"ANSI_936", "CP936"},
    {"ANSI_949", "CP949"},       {"ANSI_950", "CP950"},       {"ANSI_1250", "CP1250"},
    {"ANSI_1251", "CP1251"},     {"ANSI_1252", "CP1252"},     {"ANSI_1253", "CP1253"},
    {"ANSI_1254", "CP1254"},     {"ANSI_1255", "CP1255"},     {"ANSI_1256", "CP1256"},
    {"ANSI_1257", "CP1257"},     {"ANSI_1258", "CP1258"},     {"ANSI_1361", "CP1361"},
    {"DOS437", "CP437"},         {"DOS850", "CP850"},         {"DOS852", "CP852"},
    {"DOS855", "CP855"},         {"DOS857", "CP857"},         {"DOS860", "CP860"},
    {"DOS861", "CP861"},         {"DOS863", "CP863"},         {"DOS864", "CP864"},
    {"DOS865", "CP865"},         {"DOS866", "CP866"},         {"DOS869", "CP869"},
    {"DOS932", "CP932"},         {"ISO8859-1", "ISO-8859-1"}, {"ISO8859-2", "ISO-8859-2"},
    {"ISO8859-3", "ISO-8859-3"}, {"ISO8859-4", "ISO-8859-4"}, {"ISO8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"}, {"ISO8859-7", "ISO-8859-7"}, {"ISO8859-8", "ISO-8859-8"},
    {"ISO8859-9", "ISO-8859-9"}, {"MAC-ROMAN", "MACINTOSH"},  {"BIG5", "BIG5"},
    {"GB2312", "GB2312"},        {"KSC5601", "CP949"},        {"JOHAB", "JOHAB"},
}};

// AC1021 and later: "AC" and a release number.
bool WrittenInUtf8(std::string_view version) {
  if (version.size() < 3 || !IsDxfWord(version.substr(0, 2), "AC")) return false;
  int release = 0;
  auto [end, error] = std::from_chars(version.data() + 2, version.data() + version.size(), release);
  return error == std::errc() && end == version.data() + version.size() && release >= 1021;
}

}  // namespace

std::string_view TextEncodingOf(const DxfFacts& facts) {
  if (WrittenInUtf8(facts.version)) return "UTF-8";
  std::string_view encoding = "CP1252";
  for (const CodePage& page : kCodePages) {
    if (IsDxfWord(facts.codePage, page.name)) encoding = page.encoding;
  }
  // Below 0x80 these code pages read as ASCII (bar a currency sign or two
  // of the Asian ones), above it Latin-1 and Windows' Western differ only
  // from 0x80 to 0x9F.
  if (!facts.nonAsciiText || (encoding == "CP1252" && !facts.bytes80To9F)) return "ISO-8859-1";
  return encoding;
}

}  // namespace prepdxf
