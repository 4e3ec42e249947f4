// Coordinates of the drawing: where they are read from, which texts are
// numbers, the errors for the others, and their whole-number form.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "dxf_reader.h"
#include "dxf_test_sink.h"
#include "file_errors.h"
#include "test_support.h"

namespace {

using namespace dxf_test;
using scenery::CoordinateError;
using testing_support::DxfDrawing;
using testing_support::DxfLine;
using testing_support::DxfPolyline;
using testing_support::Lines;

// In DxfDrawing, the first entity's name is line 6 and its X1 line 12.
constexpr std::uint64_t kFirstX1Line = 12;

TEST(DxfCoordinates, ValidNumberSyntax) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"5", 5},
      {"-5", -5},
      {"+5", 5},
      {".5", 0.5},
      {"5.", 5},
      {"-.5e-3", -0.0005},
      {"1.5E+02", 150},
      {"1.5e2", 150},
      {"-2E-1", -0.2},
      {"1e5", 100000},
      {"00012.50", 12.5},
      {"-0", 0},
      {"0.0", 0},
      {"-2971.5922", -2971.5922},
      {"2147483647", 2147483647.0},
      {"-2147483648", -2147483648.0},
      {"2147483647.4", 2147483647.4},
      // Rounds to the even neighbour -2147483648, which fits.
      {"-2147483648.5", -2147483648.5},
      // Too small to tell from 0, and 0 fits.
      {"1e-400", 0},
      // The number ends at the first blank; the rest of the line is skipped.
      {"1.5 junk", 1.5},
      {"  \t -3.25\t", -3.25},
      {"1 e5", 1},
  };
  for (const auto& [text, value] : cases) {
    ScanResult result = ScanBytes(DxfDrawing(DxfLine("4", text, "2", "3", "4")), Scan::Lines, "4");
    EXPECT_FALSE(result.error.has_value()) << "'" << text << "'";
    EXPECT_EQ(result.events, Events{Segment(value, 2, 3, 4)}) << "'" << text << "'";
  }
}

struct BadCase {
  std::string text;
  CoordinateError::Kind kind;
  std::string reported;  // the number as the error carries it
};

std::vector<BadCase> BadNumbers() {
  const auto invalid = CoordinateError::Kind::InvalidNumber;
  const auto range = CoordinateError::Kind::OutOfRange;
  return {
      {"+", invalid, "+"},
      {".", invalid, "."},
      {"e5", invalid, "e5"},
      {"1e", invalid, "1e"},
      {"1.2.3", invalid, "1.2.3"},
      {"0x10", invalid, "0x10"},
      {"inf", invalid, "inf"},
      {"-inf", invalid, "-inf"},
      {"nan", invalid, "nan"},
      {"NAN", invalid, "NAN"},
      {"infinity", invalid, "infinity"},
      {"12,5", invalid, "12,5"},
      {"  12,5  ", invalid, "12,5"},
      {"-", invalid, "-"},
      {"+.", invalid, "+."},
      {".e5", invalid, ".e5"},
      {"1e+", invalid, "1e+"},
      {"1e-", invalid, "1e-"},
      {"--1", invalid, "--1"},
      {"+-1", invalid, "+-1"},
      {"1..2", invalid, "1..2"},
      {"1e5.0", invalid, "1e5.0"},
      {"1e2e3", invalid, "1e2e3"},
      {"$10", invalid, "$10"},
      {"abc", invalid, "abc"},
      {"12.5junk", invalid, "12.5junk"},
      {"VERTEX", invalid, "VERTEX"},
      {"3e9", range, "3e9"},
      {"1e10", range, "1e10"},
      {"1e400", range, "1e400"},
      {"-1e400", range, "-1e400"},
      {"2147483648", range, "2147483648"},
      {"-2147483649", range, "-2147483649"},
      // Halfway rounds to the even 2147483648, which does not fit.
      {"2147483647.5", range, "2147483647.5"},
      {"-2147483648.6", range, "-2147483648.6"},
  };
}

TEST(DxfCoordinates, InvalidAndOutOfRangeNumbersInLines) {
  for (const BadCase& c : BadNumbers()) {
    std::string entities = DxfLine("4", c.text, "2", "3", "4");
    ScanResult result = ScanBytes(DxfDrawing(entities), Scan::Lines, "4");
    ASSERT_TRUE(result.error.has_value()) << "'" << c.text << "'";
    EXPECT_EQ(result.error->kind, c.kind) << "'" << c.text << "'";
    EXPECT_EQ(result.error->lineNumber, kFirstX1Line) << "'" << c.text << "'";
    EXPECT_EQ(result.error->text.view(), c.reported) << "'" << c.text << "'";
    EXPECT_NE(result.error->fileName.find("drawing.dxf"), std::string_view::npos);
    EXPECT_TRUE(result.events.empty()) << "'" << c.text << "'";
  }
}

TEST(DxfCoordinates, InvalidNumbersInEachCoordinateOfALine) {
  // X1, Y1, X2, Y2 of the second entity; the first is reported before.
  const std::uint64_t second = 6 + 18;
  const std::vector<std::pair<int, std::uint64_t>> places = {
      {0, second + 6}, {1, second + 8}, {2, second + 12}, {3, second + 14}};
  for (const auto& [place, line] : places) {
    std::vector<std::string> values = {"1", "2", "3", "4"};
    values[static_cast<std::size_t>(place)] = "12,5";
    std::string entities =
        DxfLine("4", "9", "9", "9", "9") + DxfLine("4", values[0], values[1], values[2], values[3]);
    ScanResult result = ScanBytes(DxfDrawing(entities), Scan::Lines, "4");
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->kind, CoordinateError::Kind::InvalidNumber);
    EXPECT_EQ(result.error->lineNumber, line) << "place " << place;
    EXPECT_EQ(result.error->text.view(), "12,5");
    EXPECT_EQ(result.events, Events{Segment(9, 9, 9, 9)});
  }
}

TEST(DxfCoordinates, InvalidAndOutOfRangeNumbersInVertices) {
  // Header of 16 lines from line 6; the first VERTEX is line 22, its X 28
  // and its Y 30; the second vertex follows twelve lines later.
  ScanResult bad =
      ScanBytes(DxfDrawing(DxfPolyline("4", {{"1", "2"}, {"3", "1,5"}})), Scan::Polylines, "4");
  ASSERT_TRUE(bad.error.has_value());
  EXPECT_EQ(bad.error->kind, CoordinateError::Kind::InvalidNumber);
  EXPECT_EQ(bad.error->lineNumber, 42u);
  EXPECT_EQ(bad.error->text.view(), "1,5");
  EXPECT_EQ(bad.events, (Events{Begin(), Vertex(1, 2)}));

  ScanResult far = ScanBytes(DxfDrawing(DxfPolyline("4", {{"3e9", "2"}})), Scan::Polylines, "4");
  ASSERT_TRUE(far.error.has_value());
  EXPECT_EQ(far.error->kind, CoordinateError::Kind::OutOfRange);
  EXPECT_EQ(far.error->lineNumber, 28u);
  EXPECT_EQ(far.error->text.view(), "3e9");
}

TEST(DxfCoordinates, UnselectedEntitiesAreNotRead) {
  std::string drawing =
      DxfDrawing(DxfLine("1", "12,5", "x", "y", "z") + DxfPolyline("2", {{"bad", "worse"}}));
  EXPECT_TRUE(LineEntities(drawing, "4").empty());
  EXPECT_TRUE(Polylines(drawing, "4").empty());
}

TEST(DxfCoordinates, OverlongNumberIsCutAt255) {
  // 255 of the 300 digits are read: far outside the 32-bit range.
  const std::string digits = "1" + std::string(299, '0');
  ScanResult result = ScanBytes(DxfDrawing(DxfLine("4", digits, "2", "3", "4")), Scan::Lines, "4");
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->kind, CoordinateError::Kind::OutOfRange);
  EXPECT_EQ(result.error->text.view(), digits.substr(0, 255));
  EXPECT_EQ(result.error->lineNumber, kFirstX1Line);
}

TEST(DxfCoordinates, ErrorLineNumberPast65535) {
  std::string entities;
  for (int i = 0; i < 70000; ++i) entities += "  0\r\n";
  entities += DxfLine("4", "12,5", "2", "3", "4");
  ScanResult result = ScanBytes(DxfDrawing(entities), Scan::Lines, "4");
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->lineNumber, 70000u + kFirstX1Line);
}

TEST(DxfCoordinates, BlankLinesBeforeANumberShiftTheCount) {
  // X1 comes from the line after the empty one; every later count shifts.
  std::string shifted = Lines({"LINE", "  5", "2A", "  8", "4", " 10", "", "1.5", " 20", "2.5",
                               " 30", "0.0", " 11", "3.5", " 21", "4.5", " 31", "0.0", "  0"});
  std::string drawing = DxfDrawing(shifted + DxfLine("4", "10", "20", "30", "40"));
  EXPECT_EQ(LineEntities(drawing, "4"),
            (Events{Segment(1.5, 2.5, 3.5, 4.5), Segment(10, 20, 30, 40)}));

  // Lines of blanks and tabs count as empty too, and so do several of them.
  std::string spaced =
      Lines({"LINE", "  5", "2A",  "  8", "4", " 10", "   ", "\t",  " \t ", "7",  " 20",
             "8",    " 30", "0.0", " 11", "9", " 21", "10",  " 31", "0.0",  "  0"});
  EXPECT_EQ(LineEntities(DxfDrawing(spaced), "4"), Events{Segment(7, 8, 9, 10)});
}

TEST(DxfCoordinates, ErrorAfterBlankLinesNamesTheLineOfTheText) {
  std::string entities = Lines({"LINE", "  5", "2A", "  8", "4", " 10", "", "", "12,5"});
  ScanResult result = ScanBytes(DxfDrawing(entities), Scan::Lines, "4");
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(result.error->lineNumber, kFirstX1Line + 2);
  EXPECT_EQ(result.error->text.view(), "12,5");
}

TEST(DxfCoordinates, BlankLineInAVertexShiftsIt) {
  std::string entities = Lines(
      {"POLYLINE", "  5", "1F", "  8", "4",   "  0", "VERTEX", "  5", "20", "  8", "4", " 10", "",
       "1",        " 20", "2",  " 30", "0.0", "  0", "SEQEND", "  5", "21", "  8", "4", "  0"});
  // X comes from the line after the empty one, Y two lines later; three
  // lines on, the SEQEND line ends the polyline.
  EXPECT_EQ(Polylines(DxfDrawing(entities), "4"), (Events{Begin(), Vertex(1, 2), End()}));
}

TEST(RoundCoordinate, HalvesGoToTheEvenNeighbour) {
  const std::vector<std::pair<double, std::int32_t>> cases = {
      {12.5, 12},
      {13.5, 14},
      {-12.5, -12},
      {-13.5, -14},
      {0.5, 0},
      {-0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-1.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {0.0, 0},
      {-0.0, 0},
      {-2971.5922, -2972},
      {369.6577, 370},
      {2147483647.0, std::numeric_limits<std::int32_t>::max()},
      {2147483647.4, std::numeric_limits<std::int32_t>::max()},
      {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
      {-2147483648.5, std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(scenery::RoundCoordinate(value), expected) << value;
  }
}

TEST(RoundedFitsInt32, OnlyValuesThatRoundIntoTheRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, bool>> cases = {
      {0.0, true},
      {2147483647.4, true},
      {2147483647.5, false},
      {-2147483648.5, true},
      {-2147483648.6, false},
      {1e300, false},
      {kInf, false},
      {-kInf, false},
      {std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const auto& [value, fits] : cases) {
    EXPECT_EQ(scenery::RoundedFitsInt32(value), fits) << value;
  }
}

}  // namespace

namespace {

// Every coordinate is the correctly rounded double of its text, whether it
// has few digits (the short conversion) or many (the full one).
TEST(DxfCoordinates, ValuesAreCorrectlyRounded) {
  std::mt19937_64 random(7);
  std::string entities;
  std::vector<double> expected;
  for (int i = 0; i < 2000; ++i) {
    // Up to 9 whole digits (the value must fit) and up to 11 decimals, so
    // that both conversions are taken.
    int wholeDigits = static_cast<int>(random() % 10);
    int decimals = static_cast<int>(random() % 12);
    if (wholeDigits + decimals == 0) wholeDigits = 1;
    std::string text = (random() % 2 != 0) ? "-" : "";
    for (int d = 0; d < wholeDigits; ++d) text += static_cast<char>('0' + random() % 10);
    if (decimals > 0 || random() % 2 != 0) text += '.';
    for (int d = 0; d < decimals; ++d) text += static_cast<char>('0' + random() % 10);
    double value = 0;
    std::string_view unsigned_text = std::string_view(text).substr(text[0] == '-' ? 1 : 0);
    std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(), value);
    expected.push_back(text[0] == '-' ? -value : value);
    entities += DxfLine("4", text, "0", "0", "0");
  }
  ScanResult result = ScanBytes(DxfDrawing(entities), Scan::Lines, "4");
  ASSERT_FALSE(result.error.has_value());
  ASSERT_EQ(result.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.events[i].a, expected[i]) << i;
  }
}

}  // namespace
