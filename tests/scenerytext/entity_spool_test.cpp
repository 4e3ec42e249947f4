// EntitySpool: streams of records kept apart and read back whole, as often as
// asked, with full chunks in a scratch file that no name leads to, beside the
// given file or, where its folder takes none, in the temporary folder.
#include "entity_spool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "entity_records.h"
#include "file_errors.h"
#include "platform.h"
#include "test_support.h"

#ifndef _WIN32
#include "file_size_limit.h"
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

constexpr std::size_t kSmallChunks = 2056;

// Record `i` of stream `s`: a tag, its length, and bytes that differ from
// record to record, so that records end anywhere in a chunk.
std::string RecordOf(std::size_t s, int i) {
  std::string record(2 + static_cast<std::size_t>((i * 7 + static_cast<int>(s) * 13) % 250), 'x');
  record[0] = static_cast<char>('A' + s);
  record[1] = static_cast<char>(record.size());
  for (std::size_t k = 2; k < record.size(); ++k) {
    record[k] = static_cast<char>((k * 31 + static_cast<std::size_t>(i)) % 127 + 1);
  }
  return record;
}

std::vector<std::string> ReadStream(scenery::EntitySpool& spool, std::size_t stream) {
  std::vector<std::string> records;
  scenery::EntitySpool::Reader reader(spool, stream);
  while (const char* record = reader.Record()) {
    const auto length = static_cast<unsigned char>(record[1]);
    records.emplace_back(record, length);
    reader.Advance(record + length);
  }
  return records;
}

TEST(EntitySpool, StreamsComeBackWholeAndApart) {
  ScratchDir dir;
  scenery::EntitySpool spool(dir.File("out.sca"), 3, kSmallChunks);
  const int counts[3] = {900, 0, 37};
  for (int i = 0; i < 900; ++i) {
    for (std::size_t s = 0; s < 3; ++s) {
      if (i >= counts[s]) continue;
      const std::string record = RecordOf(s, i);
      spool.Append(s, record.data(), record.size());
    }
  }
  EXPECT_GT(spool.FileBytes(), 10 * kSmallChunks);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t s = 0; s < 3; ++s) {
      std::vector<std::string> expected;
      for (int i = 0; i < counts[s]; ++i) expected.push_back(RecordOf(s, i));
      EXPECT_EQ(ReadStream(spool, s), expected) << "stream " << s << " round " << round;
    }
  }
}

// A spool that never fills a chunk makes no file at all; one that does makes
// a file no name leads to, and nothing stays behind it.
TEST(EntitySpool, TheScratchFileHasNoName) {
  ScratchDir dir;
  {
    scenery::EntitySpool spool(dir.File("out.sca"), 2, kSmallChunks);
    const std::string record = RecordOf(0, 5);
    spool.Append(0, record.data(), record.size());
    EXPECT_EQ(spool.FileBytes(), 0u);
    for (int i = 0; i < 100; ++i) spool.Append(1, record.data(), record.size());
    EXPECT_GT(spool.FileBytes(), 0u);
#ifndef _WIN32  // on Windows the file has a name until it is closed
    EXPECT_TRUE(dir.FileNames().empty());
#endif
    EXPECT_EQ(ReadStream(spool, 1).size(), 100u);
  }
  EXPECT_TRUE(dir.FileNames().empty());
}

// A spool that continues another, filled as a second half of the read:
// each stream reads on into it, whether either part is empty, in memory or
// in the file; its file is made at once, with no name either.
TEST(EntitySpool, AStreamGoesOnInTheSpoolThatContinuesIt) {
  ScratchDir dir;
  scenery::EntitySpool first(dir.File("out.sca"), 4, kSmallChunks);
  std::unique_ptr<scenery::EntitySpool> second = first.Alike();
#ifndef _WIN32
  EXPECT_TRUE(dir.FileNames().empty());
#endif
  const int firstCounts[4] = {300, 0, 3, 0};
  const int secondCounts[4] = {200, 150, 0, 0};
  std::vector<std::string> expected[4];
  for (std::size_t s = 0; s < 4; ++s) {
    for (int i = 0; i < firstCounts[s]; ++i) {
      expected[s].push_back(RecordOf(s, i));
      first.Append(s, expected[s].back().data(), expected[s].back().size());
    }
    for (int i = 0; i < secondCounts[s]; ++i) {
      expected[s].push_back(RecordOf(s, 1000 + i));
      second->Append(s, expected[s].back().data(), expected[s].back().size());
    }
  }
  first.Continue(std::move(second));
  for (int round = 0; round < 2; ++round) {
    for (std::size_t s = 0; s < 4; ++s) {
      EXPECT_EQ(ReadStream(first, s), expected[s]) << "stream " << s << " round " << round;
    }
  }
}

// What each stream selected, counted here and in the spool that continues
// it: the entities, and the bytes of their records (exactly while a stream
// is in memory; with the unused ends of its full chunks once in the file).
TEST(EntitySpool, EntitiesAndBytesAreSummedOverTheSpoolThatContinuesIt) {
  ScratchDir dir;
  scenery::EntitySpool first(dir.File("out.apt"), 3, kSmallChunks);
  std::unique_ptr<scenery::EntitySpool> second = first.Alike();
  const int firstCounts[3] = {500, 4, 0};
  const int secondCounts[3] = {300, 0, 0};
  std::uint64_t recordBytes[3] = {};
  std::uint64_t expectedInSecond[3] = {};
  for (std::size_t s = 0; s < 3; ++s) {
    for (int i = 0; i < firstCounts[s]; ++i) {
      const std::string record = RecordOf(s, i);
      first.CountEntity(s);
      first.Append(s, record.data(), record.size());
      recordBytes[s] += record.size();
    }
    for (int i = 0; i < secondCounts[s]; ++i) {
      const std::string record = RecordOf(s, 1000 + i);
      second->CountEntity(s);
      second->Append(s, record.data(), record.size());
      recordBytes[s] += record.size();
    }
    expectedInSecond[s] = second->StreamBytes(s);
  }
  EXPECT_EQ(first.StreamBytes(1), recordBytes[1]);
  const std::uint64_t firstBytes = first.StreamBytes(0);
  first.Continue(std::move(second));
  const std::uint64_t ofRecords[3] = {500 + 300, 4, 0};
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(first.StreamEntities(s), ofRecords[s]) << "stream " << s;
  }
  EXPECT_EQ(first.StreamBytes(0), firstBytes + expectedInSecond[0]);
  EXPECT_GE(first.StreamBytes(0), recordBytes[0]);
  // A record left for the next chunk leaves fewer bytes than the largest.
  EXPECT_LE(first.StreamBytes(0), recordBytes[0] + recordBytes[0] / (kSmallChunks / 2) * 251);
  EXPECT_EQ(first.StreamBytes(1), recordBytes[1]);
  EXPECT_EQ(first.StreamBytes(2), 0u);
}

// Two threads read two streams at once, each from its own chunk memory,
// on through the spool that continues them.
TEST(EntitySpool, TwoStreamsAreReadOnTwoThreadsAtOnce) {
  ScratchDir dir;
  scenery::EntitySpool spool(dir.File("out.apt"), 2, kSmallChunks);
  std::unique_ptr<scenery::EntitySpool> continued = spool.Alike();
  std::vector<std::string> expected[2];
  for (int i = 0; i < 2000; ++i) {
    for (std::size_t s = 0; s < 2; ++s) {
      expected[s].push_back(RecordOf(s, i));
      scenery::EntitySpool& into = i < 1500 ? spool : *continued;
      into.Append(s, expected[s].back().data(), expected[s].back().size());
    }
  }
  spool.Continue(std::move(continued));
  std::vector<std::string> read[2][8];
  std::thread other([&] {
    for (auto& round : read[1]) round = ReadStream(spool, 1);
  });
  for (auto& round : read[0]) round = ReadStream(spool, 0);
  other.join();
  for (std::size_t s = 0; s < 2; ++s) {
    for (const auto& round : read[s]) EXPECT_TRUE(round == expected[s]) << "stream " << s;
  }
}

#ifndef _WIN32  // file size limits: POSIX only
// A scratch file that takes no more (here past a limit on file sizes): the
// spool asks once for room, and writes again when room was made; without
// room it is the write error.
TEST(EntitySpool, AFullFileAsksOnceForRoom) {
  testing_support::FileSizeLimit limit(3 * kSmallChunks);
  ScratchDir dir;
  scenery::EntitySpool spool(dir.File("out.sca"), 1, kSmallChunks);
  int asked = 0;
  spool.WhenFull([&] {
    ++asked;
    return limit.Lift();
  });
  ASSERT_TRUE(limit.Set());
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    expected.push_back(RecordOf(0, i));
    spool.Append(0, expected.back().data(), expected.back().size());
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadStream(spool, 0), expected);

  ASSERT_TRUE(limit.Set(spool.FileBytes() + kSmallChunks / 2));
  const std::string record = RecordOf(0, 7);
  EXPECT_THROW(for (int i = 0; i < 100; ++i) spool.Append(0, record.data(), record.size()),
               scenery::FileWriteError);
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(limit.Lift());
}
#endif

// A folder that takes no new file: the temporary folder holds the file.
TEST(EntitySpool, ElsewhereWhenTheFolderTakesNoFile) {
  ScratchDir dir;
  scenery::EntitySpool spool(dir.File("gone/out.sca"), 1, kSmallChunks);
  const std::string record = RecordOf(0, 9);
  for (int i = 0; i < 100; ++i) spool.Append(0, record.data(), record.size());
  EXPECT_GT(spool.FileBytes(), 0u);
  EXPECT_EQ(spool.Description().view(), "a temporary file in the temporary folder");
  EXPECT_EQ(ReadStream(spool, 0), std::vector<std::string>(100, record));
  EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

TEST(EntitySpool, FailuresNameTheFileBesideTheOutput) {
  scenery::EntitySpool spool("outputs/airfield.sca", 1);
  EXPECT_EQ(spool.Description().view(), "a temporary file beside outputs/airfield.sca");
}

// Coordinates come back bit for bit in every form, records of every size.
TEST(EntitySpool, CoordinateRecordsRoundTrip) {
  const std::vector<std::string> texts = {"0",    "-0",         "1234.5678", "-19999.9999",
                                          "1e-3", "1.5E+02",    ".5",        "123456789012345",
                                          "7.",   "2147483647", "-0.0001",   std::string(200, '1')};
  for (const std::string& text : texts) {
    for (int count : {1, 2, 4}) {
      scenery::record::CoordinateRecord record;
      record.Start('L', count);
      std::vector<double> expected;
      for (int i = 0; i < count; ++i) {
        const scenery::CoordinateNumber number = scenery::ConvertCoordinate(text);
        record.Add(number, text);
        expected.push_back(number.value);
      }
      std::string bytes(record.Data(), record.Size());
      const std::size_t size = bytes.size();
      bytes.append(16, '\xff');  // whatever follows a record in its chunk
      double values[4] = {};
      const char* end = scenery::record::GetCoordinates(bytes.data() + 1, count, values);
      EXPECT_EQ(static_cast<std::size_t>(end - bytes.data()), size) << text;
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(std::memcmp(&values[i], &expected[static_cast<std::size_t>(i)], sizeof(double)),
                  0)
            << text;
      }
    }
  }
}

// Whole-number records give their numbers back at the edges of the 32-bit
// range, however many coordinates they hold.
TEST(EntitySpool, WholeNumberRecordsRoundTrip) {
  const std::vector<std::int32_t> wholes = {0,     -1,     1,         127,      -128,
                                            65535, -20000, INT32_MAX, INT32_MIN};
  for (std::int32_t whole : wholes) {
    for (int count : {2, 4}) {
      scenery::record::CoordinateRecord record;
      record.StartWhole(count == 2 ? scenery::record::kWholeVertex
                                   : scenery::record::kWholeSegment);
      for (int i = 0; i < count; ++i) record.AddWhole(i % 2 == 0 ? whole : -1 - whole);
      std::string bytes(record.Data(), record.Size());
      const std::size_t size = bytes.size();
      bytes.append(16, '\xff');
      double values[4] = {};
      const char* end = scenery::record::GetWholeCoordinates(bytes.data() + 1, count, values);
      EXPECT_EQ(static_cast<std::size_t>(end - bytes.data()), size) << whole;
      for (int i = 0; i < count; ++i) EXPECT_EQ(values[i], i % 2 == 0 ? whole : -1.0 - whole);
    }
    char vertex[scenery::record::kWholeVertexBytes + 8];
    EXPECT_EQ(scenery::record::PutWholeVertex(vertex, whole, -1 - whole),
              vertex + scenery::record::kWholeVertexBytes);
    double point[2] = {};
    scenery::record::GetWholeCoordinates(vertex + 1, 2, point);
    EXPECT_EQ(point[0], whole);
    EXPECT_EQ(point[1], -1.0 - whole);
  }
}

}  // namespace
