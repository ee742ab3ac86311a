#include "atomic_file.h"

#include <gtest/gtest.h>

#include "runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(AtomicFileTest, RewriteReplacesTheFileAndLeavesNoTemporary) {
  TemporaryDirectory dir;
  writeFileAtomically(dir / "SOLD.EVC", "old\r\n");
  writeFileAtomically(dir / "SOLD.EVC", "new\r\n");
  EXPECT_EQ(dir.read("SOLD.EVC"), "new\r\n");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(AtomicFileTest, AppendCreatesThenAppends) {
  TemporaryDirectory dir;
  appendToFile(dir / "RESULT.EVC", "a\r\n");
  appendToFile(dir / "RESULT.EVC", "b\r\n");
  EXPECT_EQ(dir.read("RESULT.EVC"), "a\r\nb\r\n");
}

TEST(AtomicFileTest, MissingFileReadsAsNothingAndOpenForAppendingCreatesIt) {
  TemporaryDirectory dir;
  EXPECT_FALSE(readWholeFile(dir / "NONE.EVC"));
  EXPECT_TRUE(openForAppending(dir / "NONE.EVC"));
  EXPECT_EQ(readWholeFile(dir / "NONE.EVC"), "");
  EXPECT_FALSE(openForAppending(dir / "no-dir" / "X.EVC"));
}

TEST(AtomicFileTest, FailedWritesThrow101NamingTheFile) {
  TemporaryDirectory dir;
  for (auto write : {writeFileAtomically, appendToFile}) {
    try {
      write(dir / "no-dir" / "SHOPDATA.EVC", "x");
      FAIL() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 101);
      EXPECT_EQ(e.file(), "SHOPDATA.EVC");
    }
  }
  EXPECT_FALSE(writeFileAtomicallyIfCreatable(dir / "no-dir" / "X", "x"));
}

TEST(AtomicFileTest, FullDiskOnAppendThrows101) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(appendToFile("/dev/full", "x"), RuntimeError);
}

TEST(AtomicFileTest, RemoveFileToleratesAMissingFile) {
  TemporaryDirectory dir;
  dir.write("PRICELST.$$$", "x");
  EXPECT_TRUE(removeFile(dir / "PRICELST.$$$"));
  EXPECT_TRUE(removeFile(dir / "PRICELST.$$$"));
}

}  // namespace
}  // namespace zemlo
