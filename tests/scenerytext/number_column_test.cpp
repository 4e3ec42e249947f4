// Number columns written in place give exactly the texts of the text rules:
// right-aligned and cut like PadLeft of IntToText, or at least a width and
// whole; and an output line built from them, and from plain whole numbers,
// is the line built from texts, of the length counted without writing it.
#include "number_column.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "output_file.h"
#include "output_size.h"
#include "test_support.h"
#include "text_helpers.h"

namespace {

// Compares numbers formatted straight into a column with the same numbers turned into text first
// and padded afterwards. These values feed the signed checks and the output lines: both signs,
// steps in the number of digits and the ends of the 32-bit and 64-bit ranges. The last test writes
// the same lines both ways into two files and counts them with OutputSize, so that bytes and
// length must agree.
const std::vector<std::int64_t>& Values() {
  // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not fit
  // the signed type before the minus is applied.
  static const std::vector<std::int64_t> values = {0,
                                                   1,
                                                   -1,
                                                   9,
                                                   10,
                                                   -10,
                                                   99,
                                                   100,
                                                   -999,
                                                   12345,
                                                   -12345,
                                                   99999999,
                                                   -99999999,
                                                   999999999,
                                                   -999999999,
                                                   1000000000,
                                                   -1000000000,
                                                   2147483647,
                                                   INT32_MIN,
                                                   1234567890123,
                                                   -9223372036854775807 - 1,
                                                   9223372036854775807};
  return values;
}

TEST(NumberColumn, RightAlignedIsPadLeftOfTheText) {
  for (std::int64_t value : Values()) {
    // The widths run from none, through ones too narrow for many values, to far too wide; 20 is
    // exactly the length of the smallest 64-bit value with its sign.
    for (int width : {0, 1, 2, 3, 6, 9, 10, 11, 15, 16, 20, 30, 255}) {
      EXPECT_EQ(scenery::NumberColumnText(scenery::RightAligned(value, width)),
                scenery::PadLeft(scenery::WideIntToText(value), width))
          << value << " in " << width;
    }
  }
}

TEST(NumberColumn, AtLeastKeepsEveryDigit) {
  for (std::int64_t value : Values()) {
    for (int width : {0, 1, 6, 12, 25}) {
      const scenery::ShortText text = scenery::WideIntToText(value);
      // PadLeft is used only for a text shorter than the width, as it would cut a longer one.
      // 12345 stays whole in width 1 and gets one place of padding in width 6; -12345 fills width
      // 6 exactly.
      const scenery::ShortText expected =
          text.size() >= static_cast<std::size_t>(width) ? text : scenery::PadLeft(text, width);
      EXPECT_EQ(scenery::NumberColumnText(scenery::AtLeast(value, width)), expected)
          << value << " in " << width;
    }
  }
  // Counts are unsigned: the largest here would come out as -1 if it passed through a signed type.
  // 12345678 has 8 digits and so stays whole in width 7.
  for (std::uint64_t count :
       {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{65535}, std::uint64_t{65536},
        std::uint64_t{12345678}, std::uint64_t{18446744073709551615u}}) {
    for (int width : {0, 1, 6, 7, 25}) {
      const scenery::ShortText text = scenery::WideIntToText(count);
      const scenery::ShortText expected =
          text.size() >= static_cast<std::size_t>(width) ? text : scenery::PadLeft(text, width);
      EXPECT_EQ(scenery::NumberColumnText(scenery::Count(count, width)), expected)
          << count << " in " << width;
    }
  }
}

// Lines of columns across the buffer's end, against the same lines of texts.
TEST(NumberColumn, OutputLinesAreTheTextLines) {
  testing_support::ScratchDir dir;
  scenery::OutputFile columns;
  scenery::OutputFile texts;
  ASSERT_TRUE(columns.Create(dir.File("columns.txt")));
  ASSERT_TRUE(texts.Create(dir.File("texts.txt")));
  scenery::OutputSize size;  // counts the lines without writing them
  for (int i = 0; i < 5000; ++i) {
    // The values repeat after 22 lines and the widths, 5 to 16, after 12, so a value meets
    // different widths as the lines go on.
    const std::int64_t value = Values()[static_cast<std::size_t>(i) % Values().size()];
    const int width = 5 + i % 12;
    // Every 32-bit value of the list, and its neighbours, as a plain number.
    const auto whole =
        static_cast<std::int32_t>(std::int64_t{static_cast<std::int32_t>(value)} + i % 3 - 1);
    // One generic lambda serves the file and the counter, so both get the very same arguments and
    // their lengths can be compared.
    auto line = [&](auto& out) {
      out.Line("  MoveTo(", scenery::RightAligned(value, width), "         0",
               scenery::RightAligned(-value / 3, 10), " ) ; ",
               scenery::Count(static_cast<std::uint64_t>(i)), " ", scenery::PlainWhole{whole});
    };
    line(columns);
    line(size);
    texts.Line("  MoveTo(", scenery::PadLeft(scenery::WideIntToText(value), width), "         0",
               scenery::PadLeft(scenery::WideIntToText(-value / 3), 10), " ) ; ",
               scenery::WideIntToText(static_cast<std::uint64_t>(i)), " ",
               scenery::WideIntToText(std::int64_t{whole}));
  }
  // Both files are closed before they are read back, so that text still in a buffer is in the
  // file.
  ASSERT_TRUE(columns.Close());
  ASSERT_TRUE(texts.Close());
  const std::string written = testing_support::ReadBytes(dir.File("columns.txt"));
  // Makes sure the lines really crossed the buffer's end, more than once; with fewer lines the
  // comparison below could pass without testing that.
  EXPECT_GT(written.size(), 2 * scenery::OutputFile::kBufferSize);
  EXPECT_EQ(written, testing_support::ReadBytes(dir.File("texts.txt")));
  // The count includes the line ends, as it must equal the whole file's length.
  EXPECT_EQ(size.Bytes(), written.size());
}

}  // namespace
