// ShortText: at most 255 bytes, longer values cut, bytes ordered as unsigned.
#include "short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scenery::ShortText;

TEST(ShortText, KeepsUpTo255Bytes) {
  const std::string exact(255, 'a');
  EXPECT_EQ(ShortText(exact).view(), exact);
  EXPECT_EQ(ShortText(exact).size(), 255u);
  EXPECT_TRUE(ShortText().empty());
  EXPECT_TRUE(ShortText("").empty());
}

TEST(ShortText, CutsAfterThe255thByte) {
  std::string long300(255, 'a');
  // Every 'b' lies past the 255th byte, so one of them in the result would show a cut in the wrong
  // place.
  long300 += std::string(45, 'b');
  ShortText cut(long300);
  EXPECT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut.view(), std::string(255, 'a'));
}

TEST(ShortText, AppendStopsAtCapacity) {
  ShortText text(std::string(250, 'x'));
  // Five bytes of room are left after 250, so the append is split: "12345" goes in and "6789" is
  // dropped. The appends after that find a full text and must leave it as it is.
  text.Append("123456789");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.view().substr(250), "12345");
  text.Append('z');
  text.Append("more");
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text[254], '5');
}

TEST(ShortText, AppendCharAndClear) {
  ShortText text("ab");
  text.Append('c');
  EXPECT_EQ(text.view(), "abc");
  text.Clear();
  EXPECT_TRUE(text.empty());
}

TEST(ShortText, KeepsEveryByteValue) {
  std::string bytes;
  // Codes 0 to 254 fill the 255 bytes exactly. The NUL comes first, so a length taken from a
  // terminator would give an empty text.
  for (int code = 0; code < 255; ++code) bytes.push_back(static_cast<char>(code));
  ShortText text(bytes);
  ASSERT_EQ(text.size(), 255u);
  for (std::size_t i = 0; i < text.size(); ++i) EXPECT_EQ(text[i], i);
}

TEST(ShortText, IndexGivesUnsignedCodes) {
  ShortText text("\xff\x80\x7f");
  EXPECT_EQ(text[0], 255u);
  EXPECT_EQ(text[1], 128u);
  EXPECT_EQ(text[2], 127u);
}

TEST(ShortText, OrdersBytesAsUnsigned) {
  EXPECT_LT(ShortText("a"), ShortText("\x80"));
  EXPECT_LT(ShortText("\x7f"), ShortText("\xff"));
  EXPECT_LT(ShortText("\x80"), ShortText("\xff"));
  EXPECT_GT(ShortText("\xe9"), ShortText("z"));
  // A NUL counts as a byte of the text: the one-byte text is longer than the empty one and so
  // sorts after it.
  EXPECT_LT(ShortText(""), ShortText(std::string(1, '\0')));
  EXPECT_LT(ShortText("ab"), ShortText("abc"));
  EXPECT_LT(ShortText("AB"), ShortText("ab"));
  EXPECT_EQ(ShortText("\xe9t\xe9"), ShortText("\xe9t\xe9"));
  EXPECT_NE(ShortText("a"), ShortText("a "));
}

TEST(ShortText, ConcatIsCutAt255) {
  const std::string half(200, 'h');
  // The pieces come to 200 + 1 + 200 = 401 bytes; the hyphen lands at index 200, and 54 bytes of
  // the last piece still fit.
  ShortText joined = scenery::Concat(half, std::string_view("-"), ShortText(half));
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined.view().substr(199, 3), "h-h");
  EXPECT_EQ(scenery::Concat("a", "b", std::string("c")).view(), "abc");
}

}  // namespace
