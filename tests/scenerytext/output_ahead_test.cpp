// OutputAhead: the later part of an output written on a second thread and
// appended whole after what the calling thread wrote; a part that did not
// come to its end leaves the output as it was, for the caller to write the
// part itself; and the output's full disk drops the part.
#include "output_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "file_errors.h"
#include "platform.h"
#include "test_support.h"

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace {

using scenery::OutputAhead;
using scenery::OutputFile;
using testing_support::ReadBytes;
using testing_support::ScratchDir;

// Lines `first` to `last` of a text longer than the output's buffer, each
// unlike the others.
void WriteLines(OutputFile& out, int first, int last) {
  for (int n = first; n <= last; ++n) out.Line("-point = ", std::to_string(n), " 12 -7");
}
std::string LinesText(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) text += "-point = " + std::to_string(n) + " 12 -7\r\n";
  return text;
}

bool TwoProcessors() {
  return scenery::platform::ProcessorsToRunOn() >= 2;
}

TEST(OutputAhead, OnOneProcessorNothingStarts) {
  if (TwoProcessors()) GTEST_SKIP() << "the program may run on several processors here";
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  bool ran = false;
  OutputAhead ahead;
  EXPECT_FALSE(ahead.Start(out, [&ran](OutputFile&) { ran = true; }));
  EXPECT_FALSE(ahead.Finish(out));
  EXPECT_FALSE(ran);
}

// The part follows the calling thread's text byte for byte, however much
// either wrote, and no scratch file stays beside the output.
TEST(OutputAhead, ThePartFollowsTheTextBeforeIt) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  struct Case {
    int before;  // lines the calling thread writes
    int part;    // lines the part writes
  } cases[] = {{0, 3}, {2, 0}, {40000, 3}, {5, 60000}, {30000, 30000}};
  for (const Case& c : cases) {
    ScratchDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
    OutputAhead ahead;
    const int first = c.before + 1;
    const int last = c.before + c.part;
    ASSERT_TRUE(ahead.Start(out, [=](OutputFile& part) { WriteLines(part, first, last); }));
    WriteLines(out, 1, c.before);
    EXPECT_TRUE(ahead.Finish(out));
    out.Line("; end");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, last) + "; end\r\n")
        << c.before << " lines, then " << c.part;
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
  }
}

// A part stopped by an exception, after it wrote more than a buffer: nothing
// of it reaches the output, and the caller writes the part itself.
TEST(OutputAhead, APartThatDidNotEndIsDropped) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  OutputAhead ahead;
  ASSERT_TRUE(ahead.Start(out, [](OutputFile& part) {
    WriteLines(part, 101, 20000);
    throw std::runtime_error("a coordinate the part cannot write");
  }));
  WriteLines(out, 1, 100);
  EXPECT_FALSE(ahead.Finish(out));
  EXPECT_FALSE(ahead.Finish(out));  // nothing is left to take
  WriteLines(out, 101, 30000);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, 30000));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
}

// An OutputAhead left without Finish (the calling thread met an error)
// waits for its part and appends nothing.
TEST(OutputAhead, LeftUnfinishedItWaitsAndAppendsNothing) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  bool ended = false;
  {
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(out, [&ended](OutputFile& part) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      WriteLines(part, 11, 5000);
      ended = true;
    }));
    WriteLines(out, 1, 10);
  }
  EXPECT_TRUE(ended);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, 10));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
}

#ifndef _WIN32  // file size limits: POSIX only
// A limit on file sizes standing for a full disk: while the part is written,
// the output's failed write drops it (and the write is tried once more);
// once its OutputAhead is gone, an output meets a full disk as any does.
TEST(OutputAhead, TheOutputsFullDiskDropsThePart) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  testing_support::FileSizeLimit limit(3 * OutputFile::kBufferSize);
  ScratchDir dir;
  OutputFile dropping;
  OutputFile later;
  ASSERT_TRUE(dropping.Create(dir.File("out.apt")));
  ASSERT_TRUE(later.Create(dir.File("out2.apt")));
  {
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(dropping, [](OutputFile& part) { WriteLines(part, 1, 100); }));
    ASSERT_TRUE(limit.Set());
    EXPECT_THROW(WriteLines(dropping, 1, 100000), scenery::FileWriteError);
    EXPECT_FALSE(ahead.Finish(dropping));
  }
  {
    OutputAhead finished;
    ASSERT_TRUE(finished.Start(later, [](OutputFile& part) { WriteLines(part, 1, 100); }));
    EXPECT_TRUE(finished.Finish(later));
    OutputAhead unfinished;
    ASSERT_TRUE(unfinished.Start(later, [](OutputFile& part) { WriteLines(part, 1, 100); }));
  }
  EXPECT_THROW(WriteLines(later, 1, 100000), scenery::FileWriteError);
  ASSERT_TRUE(limit.Lift());
  EXPECT_EQ(ReadBytes(dir.File("out.apt")).size(), limit.Bytes());
  EXPECT_EQ(ReadBytes(dir.File("out2.apt")).size(), limit.Bytes());
  EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"out.apt", "out2.apt"}));
}
#endif

}  // namespace
