#include "data_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "atomic_file.h"
#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

struct Walked {
  std::vector<std::string> texts;
  std::vector<long> numbers;
  bool operator==(const Walked&) const = default;
};

Walked walk(DataLines& lines) {
  Walked w;
  while (lines.next()) {
    w.texts.emplace_back(lines.text());
    w.numbers.push_back(lines.number());
  }
  return w;
}

// A file read in blocks smaller than its lines gives the lines that the
// same bytes give in memory: lines across block ends, a bare LF, a last
// line without its end, an end-of-file mark in a later block.
TEST(DataLinesTest, FileReadInBlocksGivesTheLinesOfTheBytes) {
  const std::vector<std::string> files = {
      "",
      "one\r\n",
      "one\r\ntwo",
      "a line longer than a block\r\n\r\nshort\nbare\r\n",
      "before the mark\r\nafter\x1A" "hidden\r\n",
      std::string(3000, 'x') + "\r\nend\r\n",
  };
  TemporaryDirectory dir;
  for (const std::string& bytes : files) {
    for (size_t block : {size_t(1), size_t(5), size_t(4096)}) {
      writeFileAtomically(dir.path() / "F.EVC", bytes);
      int fd = ::open((dir.path() / "F.EVC").c_str(), O_RDONLY);
      DataLines fromFile(fd, "F.EVC", block);
      DataLines inMemory(bytes, "F.EVC");
      EXPECT_EQ(walk(fromFile), walk(inMemory)) << testing::PrintToString(bytes) << " in blocks of " << block;
      EXPECT_FALSE(fromFile.failed());
      ::close(fd);
    }
  }
}

// A file long enough to be read ahead on a thread gives the same lines:
// lines across blocks, a line longer than the room kept before a block, an
// end-of-file mark in a later block (nothing read after the walk ends), a
// last line without its end.
TEST(DataLinesTest, FileReadAheadGivesTheLinesOfTheBytes) {
  std::string lines;
  for (int i = 0; lines.size() < DataLines::kReadAheadFrom; ++i)
    lines += std::string(size_t(i % 97), char('a' + i % 26)) + (i % 5 ? "\r\n" : "\n");
  const std::vector<std::string> files = {
      lines + "no line end",
      lines + std::string(size_t(300) << 10, 'y') + "\r\n" + lines,
      lines + "before the mark\r\n\x1A" + lines,
  };
  TemporaryDirectory dir;
  for (const std::string& bytes : files) {
    for (size_t block : {size_t(4096), size_t(256) << 10}) {
      writeFileAtomically(dir.path() / "F.EVC", bytes);
      int fd = ::open((dir.path() / "F.EVC").c_str(), O_RDONLY);
      DataLines fromFile(fd, "F.EVC", block);
      DataLines inMemory(bytes, "F.EVC");
      EXPECT_EQ(walk(fromFile), walk(inMemory)) << bytes.size() << " bytes in blocks of " << block;
      EXPECT_FALSE(fromFile.failed());
      const off_t endOfWalk = ::lseek(fd, 0, SEEK_CUR);
      EXPECT_FALSE(fromFile.next());
      EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), endOfWalk);
      ::close(fd);
    }
  }
}

TEST(AtomicFileWriterTest, BytesGoThroughTheBufferAndReplaceTheFileOnlyAtCommit) {
  TemporaryDirectory dir;
  const auto file = dir.path() / "SOLD.EVC";
  writeFileAtomically(file, "old\r\n");
  std::string expected;
  {
    AtomicFileWriter writer(file, 16);
    for (int i = 0; i < 100; ++i) {
      writer.out().integer(i, 8).endLine();
      writer.flushIfFull();
      expected += std::string(8 - std::to_string(i).size(), ' ') + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(readWholeFile(file), "old\r\n");
    writer.commit();
  }
  EXPECT_EQ(readWholeFile(file), expected);
  {
    AtomicFileWriter abandoned(file, 16);
    abandoned.out().text("lost");
  }
  EXPECT_EQ(readWholeFile(file), expected);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SOLD.EVC.tmp~"));
}

// What a reading gives: the value, or the error it throws.
template <typename Read>
std::string outcome(Read&& read) {
  try {
    return std::to_string(read());
  } catch (const RuntimeError& error) {
    return "error " + std::to_string(error.code()) + " line " + std::to_string(error.line());
  }
}

// The fields of a line give what a reader of the same part gives, token by
// token: the plain forms taken without one and every other form through it.
TEST(LineFieldsTest, ReadAsTheLinesReader) {
  const std::vector<std::string> parts = {
      "  12  -7 0 007", "", "   ", "+3 +-1 -+1 - 1e2", "12a 3", "1.50 -0.5 .25 1E2 abc",
      "999999999999999999 -999999999999999999 9223372036854775807 9223372036854775808",
      "-9223372036854775808 -9223372036854775809 123456789012345678901", "\t5\t-6"};
  for (const std::string& part : parts) {
    const std::string bytes = "first\r\nxx" + part + "\r\n";
    DataLines lines(bytes, "SOLD.EVC");
    lines.next();
    lines.next();
    const std::string_view text = lines.text().substr(2);
    for (int asAmount = 0; asAmount < 2; ++asAmount) {
      LineFields fields(lines, text);
      DataReader reader = lines.fieldsOf(text);
      for (int token = 0; token < 6; ++token) {
        SCOPED_TRACE(part + (asAmount ? " as amounts" : " as integers") + ", token " + std::to_string(token));
        if (asAmount) {
          EXPECT_EQ(outcome([&] { return fields.readAmount().micros(); }),
                    outcome([&] { return reader.readAmount().micros(); }));
        } else {
          EXPECT_EQ(outcome([&] { return fields.readInteger(); }), outcome([&] { return reader.readInteger(); }));
        }
        EXPECT_EQ(fields.position(), reader.position());
      }
    }
  }
}

}  // namespace
}  // namespace zemlo
