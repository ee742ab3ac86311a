// A long rewrite whose buffers are written on a thread of their own: the
// same bytes, the old file kept until the commit, and on a failing disk the
// same error at the same point as a write made in step.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "atomic_file.h"
#include "common/base/runtime_error.h"
#include "common/testing/failing_file_system.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

namespace fs = std::filesystem;

// Twice the bytes written in step, in lines of the numbers from 0.
constexpr int kLines = int(2 * AtomicFileWriter::kOverlapFrom / 10);

std::string expectedBytes() {
  DataWriter w;
  for (int i = 0; i < kLines; ++i) w.integer(i, 8).endLine();
  return w.take();
}

// Writes the lines overlapped; with badNumberAfter, the fill stops there
// with an unreadable number of a line read after those.
void writeLines(const fs::path& file, std::optional<int> badNumberAfter = std::nullopt) {
  AtomicFileWriter writer(file);
  writer.overlapped([&] {
    for (int i = 0; i < kLines; ++i) {
      if (badNumberAfter == i) throw RuntimeError(RuntimeError::kBadNumber, "PRICELST.EVC", i + 1);
      writer.out().integer(i, 8).endLine();
      writer.flushIfFull();
    }
  });
  writer.commit();
}

TEST(OverlappedWritesTest, GiveTheBytesOfAWriteInStepAndReplaceTheFileOnlyAtCommit) {
  TemporaryDirectory dir;
  const fs::path file = dir / "SOLD.EVC";
  writeFileAtomically(file, "old\r\n");
  EXPECT_THROW(writeLines(file, kLines - 1), RuntimeError);
  EXPECT_EQ(dir.read("SOLD.EVC"), "old\r\n");
  writeLines(file);
  EXPECT_EQ(dir.read("SOLD.EVC"), expectedBytes());
  ASSERT_TRUE(copyFileAtomically(file, dir / "COPY.EVC"));
  EXPECT_EQ(dir.read("COPY.EVC"), expectedBytes());
  EXPECT_FALSE(fs::exists(dir / "SOLD.EVC.tmp~"));
}

// Each write, the sync and the rename failing in turn, on a fill that ends
// well or with a bad number after the last full buffer was handed over:
// a failure of a write made before the bad number is reported as 101
// naming the file, even where the bad number is met while that write is
// still going; the old file is kept and no temporary is left.
TEST(OverlappedWritesTest, AFailedWriteIsReportedBeforeAnErrorOfALaterLine) {
  TemporaryDirectory dir;
  const fs::path file = dir / "SOLD.EVC";
  FailingFileSystem disk;
  FileSystemOverride override(disk);
  writeLines(file);
  const int writes = disk.count(FileOperation::kWrite);
  ASSERT_GT(writes, 4);  // some in step, some on the thread

  struct Fault {
    FileOperation operation;
    int n;
    int error;
  };
  std::vector<Fault> faults;
  for (int n = 1; n <= writes; ++n) {
    faults.push_back({FileOperation::kWrite, n, ENOSPC});
    faults.push_back({FileOperation::kWrite, n, EIO});
  }
  faults.push_back({FileOperation::kSync, 1, EIO});
  faults.push_back({FileOperation::kRename, 1, EIO});
  for (const Fault& fault : faults) {
    for (std::optional<int> badNumber : {std::optional<int>(), std::optional<int>(kLines - 1)}) {
      SCOPED_TRACE("operation " + std::to_string(int(fault.operation)) + " n " + std::to_string(fault.n) +
                   " error " + std::to_string(fault.error) + (badNumber ? " then a bad number" : ""));
      disk.failAt(FileOperation::kWrite, 0, 0);
      writeFileAtomically(file, "old\r\n");
      disk.failAt(fault.operation, fault.n, fault.error);
      // The last write is the commit's, after the fill.
      const bool beforeTheBadNumber = fault.operation == FileOperation::kWrite && fault.n < writes;
      try {
        writeLines(file, badNumber);
        FAIL() << "no error";
      } catch (const RuntimeError& error) {
        const bool writeFailureWins = !badNumber || beforeTheBadNumber;
        EXPECT_EQ(error.code(), writeFailureWins ? RuntimeError::kWriteFailed : RuntimeError::kBadNumber);
        EXPECT_EQ(error.file(), writeFailureWins ? "SOLD.EVC" : "PRICELST.EVC");
      }
      EXPECT_EQ(dir.read("SOLD.EVC"), "old\r\n");
      EXPECT_FALSE(fs::exists(dir / "SOLD.EVC.tmp~"));
    }
  }
}

}  // namespace
}  // namespace zemlo
