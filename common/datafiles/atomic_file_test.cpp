/*
 * Runs the file-writing functions against a real file system, checking the bytes left on disk, the
 * names left in the directory, and whether a failure comes as a RuntimeError or as false. The
 * tests share no state, and those that need files make their own TemporaryDirectory. The later
 * ones set up the awkward targets first: links, directories and leftover temporaries.
 */
#include "atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(AtomicFileTest, RewriteReplacesTheFileAndLeavesNoTemporary) {
  TemporaryDirectory dir;
  writeFileAtomically(dir / "SOLD.EVC", "old\r\n");
  writeFileAtomically(dir / "SOLD.EVC", "new\r\n");
  EXPECT_EQ(dir.read("SOLD.EVC"), "new\r\n");
  int files = 0;
  // Each regular file adds 1, so a temporary left beside SOLD.EVC would make the count 2.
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
  // A missing file and an empty one must stay distinct: the first read gave no value, this one
  // gives an empty string.
  EXPECT_EQ(readWholeFile(dir / "NONE.EVC"), "");
  EXPECT_FALSE(openForAppending(dir / "no-dir" / "X.EVC"));
}

TEST(AtomicFileTest, FailedWritesThrow101NamingTheFile) {
  TemporaryDirectory dir;
  // Both functions have the same signature, so one loop holds them to the same error contract.
  for (auto write : {writeFileAtomically, appendToFile}) {
    try {
      write(dir / "no-dir" / "SHOPDATA.EVC", "x");
      FAIL() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 101);
      EXPECT_EQ(e.file(), "SHOPDATA.EVC");
    }
  }
  // This variant reports the missing directory by returning false where the two above throw.
  EXPECT_FALSE(writeFileAtomicallyIfCreatable(dir / "no-dir" / "X", "x"));
}

TEST(AtomicFileTest, FullDiskOnAppendThrows101) {
  // The device opens normally but fails writes for lack of space, so the error must come from the
  // write, not from the open.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_THROW(appendToFile("/dev/full", "x"), RuntimeError);
}

TEST(AtomicFileTest, RemoveFileToleratesAMissingFile) {
  TemporaryDirectory dir;
  dir.write("PRICELST.$$$", "x");
  EXPECT_TRUE(removeFile(dir / "PRICELST.$$$"));
  EXPECT_TRUE(removeFile(dir / "PRICELST.$$$"));
}

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, ALinkedDataFileIsWrittenThroughTheLink) {
  TemporaryDirectory dir;
  fs::create_directory(dir / "shared");
  dir.write("shared/SHOPDATA.EVC", "old\r\n");
  ::chmod(dir.file("shared/SHOPDATA.EVC").c_str(), 0600);
  // The link's target is relative to the directory holding the link, not to the working directory.
  fs::create_symlink("shared/SHOPDATA.EVC", dir / "SHOPDATA.EVC");

  writeFileAtomically(dir / "SHOPDATA.EVC", "new\r\n");
  EXPECT_TRUE(fs::is_symlink(dir / "SHOPDATA.EVC")) << "the link stays";
  EXPECT_EQ(dir.read("shared/SHOPDATA.EVC"), "new\r\n");
  // A replacement created with default permissions would lose the 0600 set above.
  EXPECT_EQ(fs::status(dir / "shared/SHOPDATA.EVC").permissions(), fs::perms(0600));
  appendToFile(dir / "SHOPDATA.EVC", "more\r\n");
  EXPECT_EQ(dir.read("shared/SHOPDATA.EVC"), "new\r\nmore\r\n");
  // Both directories are listed, since a temporary could be left beside the link or beside its
  // target; upper case sorts before lower case.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"SHOPDATA.EVC", "shared"}));
  EXPECT_EQ(namesIn(dir / "shared"), std::vector<std::string>{"SHOPDATA.EVC"});
}

TEST(AtomicFileTest, ADanglingLinkOrADirectoryIsRefusedWithItsReason) {
  TemporaryDirectory dir;
  fs::create_symlink("gone/SOLD.EVC", dir / "SOLD.EVC");
  fs::create_directory(dir / "BALANCE.EVC");
  const std::pair<const char*, const char*> cases[] = {
      {"SOLD.EVC", "Runtime error 101 in SOLD.EVC: it is a link to gone/SOLD.EVC, which does not exist"},
      {"BALANCE.EVC", "Runtime error 101 in BALANCE.EVC: it is a directory, not a file"},
  };
  for (const auto& [name, report] : cases) {
    for (auto write : {writeFileAtomically, appendToFile}) {
      try {
        write(dir / name, "x");
        // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
        ADD_FAILURE() << "no error for " << name;
      } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), report);
      }
    }
    // Unlike a missing directory, these targets make even this variant throw.
    EXPECT_THROW(writeFileAtomicallyIfCreatable(dir / name, "x"), RuntimeError) << name;
    EXPECT_FALSE(openForAppending(dir / name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "gone")) << "nothing is made where the link points";
  EXPECT_TRUE(fs::is_empty(dir / "BALANCE.EVC"));
}

TEST(AtomicFileTest, AStaleTemporaryFileFromAKilledSaveIsReplaced) {
  TemporaryDirectory dir;
  dir.write("victim", "keep\r\n");
  const auto plantStale = [&](bool asLink) {
    if (asLink) {
      fs::create_symlink(dir / "victim", dir / "SHOPDATA.EVC.tmp~");
    } else {
      // Read-only, so an ordinary user cannot simply open the leftover for writing.
      dir.write("SHOPDATA.EVC.tmp~", "half a sav");
      ::chmod(dir.file("SHOPDATA.EVC.tmp~").c_str(), 0444);
    }
  };
  for (bool asLink : {false, true}) {
    plantStale(asLink);
    writeFileAtomically(dir / "SHOPDATA.EVC", "saved\r\n");
    EXPECT_EQ(dir.read("SHOPDATA.EVC"), "saved\r\n") << asLink;
    // symlink_status looks at the link itself, so a leftover link is noticed whatever it points
    // to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "SHOPDATA.EVC.tmp~"))) << asLink;
    // If the save had written through the planted link, this file would hold the new bytes.
    EXPECT_EQ(dir.read("victim"), "keep\r\n") << asLink;
  }
}

}  // namespace
}  // namespace zemlo
