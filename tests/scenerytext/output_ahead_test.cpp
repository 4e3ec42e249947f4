// OutputAhead: the later part of an output written on a second thread
// straight where it goes in the output, while the calling thread writes the
// text before it; a part that did not come to its end, or did not start where
// that text ends, leaves the output as if it had never been written, for the
// caller to write the part itself; the output's full disk drops the part; and
// an ending signal waits until the output is whole again.
#include "output_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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
// The part of those lines from `first` on, which starts where the lines
// before it end.
OutputAhead::Part LinesAhead(int first, int last) {
  const std::uint64_t start = LinesText(1, first - 1).size();
  return [=](OutputFile& part) {
    part.StartPartAt(start);
    WriteLines(part, first, last);
  };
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
// either wrote and wherever in a buffer the part starts, and nothing else
// stays beside the output.
TEST(OutputAhead, ThePartFollowsTheTextBeforeIt) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  struct Case {
    int before;  // lines the calling thread writes
    int part;    // lines the part writes
  } cases[] = {{0, 3}, {2, 0}, {40000, 3}, {5, 60000}, {30000, 30000}, {1, 1500}};
  for (const Case& c : cases) {
    ScratchDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
    OutputAhead ahead;
    const int first = c.before + 1;
    const int last = c.before + c.part;
    ASSERT_TRUE(ahead.Start(out, LinesAhead(first, last)));
    WriteLines(out, 1, c.before);
    EXPECT_TRUE(ahead.Finish(out));
    out.Line("; end");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, last) + "; end\r\n")
        << c.before << " lines, then " << c.part;
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
  }
}

// A part that starts at a buffer's first byte, after a text that fills its
// buffers exactly, or one byte either side of it.
TEST(OutputAhead, APartStartsAtABufferBoundary) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  for (std::size_t before : {2 * OutputFile::kBufferSize - 1, 2 * OutputFile::kBufferSize,
                             2 * OutputFile::kBufferSize + 1}) {
    ScratchDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
    const std::string filler(before - 2, 'x');
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(out, [before](OutputFile& part) {
      part.StartPartAt(before);
      WriteLines(part, 1, 9000);
    }));
    out.Line(filler);
    EXPECT_TRUE(ahead.Finish(out)) << before;
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(dir.File("out.apt")), filler + "\r\n" + LinesText(1, 9000)) << before;
  }
}

// A part stopped by an exception after it wrote several buffers, a part
// that does not start where the calling thread's text ends, and one never
// told where it starts, which writes after the calling thread's buffers
// stand in the file: nothing of them stays in the output, nor writes over
// it, and the caller writes the part itself.
TEST(OutputAhead, APartThatDidNotEndOrStartsElsewhereIsDropped) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  const OutputAhead::Part parts[] = {
      [](OutputFile& part) {
        LinesAhead(5001, 20000)(part);
        throw std::runtime_error("a coordinate the part cannot write");
      },
      [](OutputFile& part) {
        part.StartPartAt(LinesText(1, 5000).size() + 1);
        WriteLines(part, 5001, 20000);
      },
      [](OutputFile& part) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        WriteLines(part, 5001, 20000);
      },
  };
  for (const OutputAhead::Part& write : parts) {
    ScratchDir dir;
    OutputFile out;
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(out, write));
    WriteLines(out, 1, 5000);
    EXPECT_FALSE(ahead.Finish(out));
    EXPECT_FALSE(ahead.Finish(out));  // nothing is left to take
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, 5000));
    ASSERT_TRUE(out.Create(dir.File("out.apt")));
  }
}

// An OutputAhead left without Finish (the calling thread met an error)
// waits for its part and leaves nothing of it in the output.
TEST(OutputAhead, LeftUnfinishedItWaitsAndLeavesNothing) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  ScratchDir dir;
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  bool ended = false;
  {
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(out, [&ended](OutputFile& part) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      LinesAhead(11, 5000)(part);
      ended = true;
    }));
    WriteLines(out, 1, 10);
  }
  EXPECT_TRUE(ended);
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBytes(dir.File("out.apt")), LinesText(1, 10));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
}

#ifndef _WIN32  // file size limits and signals: POSIX only
// A limit on file sizes standing for a full disk: while the part is written,
// the output's failed write drops it and the room it took (and the write is
// tried once more); a part that meets it itself is dropped; once its
// OutputAhead is gone, an output meets a full disk as any does. Each file
// then holds exactly its first bytes up to the limit.
TEST(OutputAhead, AFullDiskDropsThePart) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  testing_support::FileSizeLimit limit(3 * OutputFile::kBufferSize + 100);
  ScratchDir dir;
  const std::string full = LinesText(1, 100000);
  OutputFile out;
  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  {
    OutputAhead ahead;
    ASSERT_TRUE(ahead.Start(out, LinesAhead(1001, 1100)));
    ASSERT_TRUE(limit.Set());
    EXPECT_THROW(WriteLines(out, 1, 100000), scenery::FileWriteError);
    EXPECT_FALSE(ahead.Finish(out));
    ASSERT_TRUE(limit.Lift());
  }
  EXPECT_EQ(ReadBytes(dir.File("out.apt")), full.substr(0, limit.Bytes()));

  ASSERT_TRUE(out.Create(dir.File("out.apt")));
  {
    OutputAhead ahead;
    ASSERT_TRUE(limit.Set());
    ASSERT_TRUE(ahead.Start(out, LinesAhead(101, 100000)));
    WriteLines(out, 1, 100);
    EXPECT_FALSE(ahead.Finish(out));
    EXPECT_THROW(WriteLines(out, 101, 100000), scenery::FileWriteError);
    ASSERT_TRUE(limit.Lift());
  }
  EXPECT_EQ(ReadBytes(dir.File("out.apt")), full.substr(0, limit.Bytes()));
  EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"out.apt"});
}

// Ended by a signal while the part stands in the output past a gap, the run
// ends once the output is whole again: the part is taken, and the output
// holds a first part of its text, without a gap.
TEST(OutputAhead, AnEndingSignalWaitsForTheOutput) {
  if (!TwoProcessors()) GTEST_SKIP() << "one processor: nothing goes ahead";
  ScratchDir dir;
  const std::string name = dir.File("out.apt");
  EXPECT_EXIT(
      {
        OutputFile out;
        if (!out.Create(name)) std::_Exit(1);
        OutputAhead ahead;
        if (!ahead.Start(out, LinesAhead(20001, 60000))) std::_Exit(1);
        WriteLines(out, 1, 20000);
        // The part's buffers stand in the file past a gap by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::raise(SIGTERM);
        ahead.Finish(out);
        std::_Exit(2);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  const std::string written = ReadBytes(name);
  const std::string whole = LinesText(1, 60000);
  EXPECT_GE(written.size(),
            LinesText(1, 20000).size() / OutputFile::kBufferSize * OutputFile::kBufferSize);
  EXPECT_TRUE(written == whole.substr(0, written.size()));
}
#endif

}  // namespace
