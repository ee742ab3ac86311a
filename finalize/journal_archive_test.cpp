// The journal moved into its archive block by block: the archive must read
// as the rule of every archive (withLinesAdded) makes it from the whole
// files, also when the files are longer than a block.
#include "journal_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/datafiles/journal.h"
#include "common/datafiles/line_append.h"
#include "crash_recovery.h"
#include "finalize_test_support.h"

namespace zemlo {
namespace {

const char* const kArchive = "RES95Feb.03";

// Lines of the journal's width, enough of them to fill several blocks.
std::string longText(char kind, size_t lines) {
  std::string bytes;
  for (size_t i = 0; i < lines; ++i) bytes += std::string(1, kind) + " A" + std::to_string(100000 + i) + std::string(60, ' ') + "\r\n";
  return bytes;
}

struct ArchiveCase {
  const char* name;
  std::string archive;  // empty: no archive yet
  std::string journal;
};

void PrintTo(const ArchiveCase& c, std::ostream* out) { *out << c.name; }

class JournalArchiveTest : public testing::TestWithParam<ArchiveCase> {};

TEST_P(JournalArchiveTest, ReadsAsTheWholeFilesJoined) {
  const ArchiveCase& c = GetParam();
  FinalizeFixture f;
  f.loadShop();
  if (!c.archive.empty()) f.writeFile(kArchive, c.archive);
  f.writeFile(kJournalFile, c.journal);
  archiveJournal(f.state);
  const std::string journal = c.journal.empty() || c.journal.ends_with('\n') ? c.journal : c.journal + "\r\n";
  EXPECT_EQ(f.readFile(kArchive), withLinesAdded(c.archive, journal));
  EXPECT_FALSE(f.exists(kJournalFile));
}

const std::string kLong = longText('A', 9000);  // about 650 KB

INSTANTIATE_TEST_SUITE_P(
    JournalArchive, JournalArchiveTest,
    testing::Values(ArchiveCase{"NoArchiveYet", "", kLong},
                    ArchiveCase{"NoArchiveYetNorLastLineEnd", "", kLong + "A END"},
                    ArchiveCase{"NoArchiveYetJournalEndingInCarriageReturn", "", "A 1\r"},
                    ArchiveCase{"NoArchiveYetEmptyJournal", "", ""},
                    ArchiveCase{"LastLinesWithoutLineEnds", "* START 2 Feb\r", kLong + "A END"},
                    ArchiveCase{"MarkAfterTheFirstBlock", kLong + "\x1a" + "junk\r\n" + kLong, "* START 3 Feb\r\n"},
                    ArchiveCase{"MarkFirst", "\x1a" "old", kLong},
                    ArchiveCase{"MarksInTheJournalAreKept", "* START 2 Feb\r\n", "A 1\r\n\x1a" "after\r\n"}),
    [](const testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.name); });

// Something in the archive's place that cannot be read or replaced (a
// folder, a link that leads nowhere): the run stops, and both stay.
class JournalArchiveRefused : public testing::TestWithParam<bool> {};  // true: a folder

TEST_P(JournalArchiveRefused, AnArchiveThatCannotBeReadLeavesTheJournal) {
  FinalizeFixture f;
  f.loadShop();
  if (GetParam()) std::filesystem::create_directory(kArchive);
  else std::filesystem::create_symlink("nowhere/RES", kArchive);
  f.writeFile(kJournalFile, "A 1\r\n");
  EXPECT_THROW(archiveJournal(f.state), RuntimeError);
  EXPECT_EQ(f.readFile(kJournalFile), "A 1\r\n");
  EXPECT_EQ(std::filesystem::is_directory(kArchive), GetParam());
  EXPECT_EQ(std::filesystem::is_symlink(kArchive), !GetParam());
  EXPECT_FALSE(std::filesystem::exists(std::string(kArchive) + ".tmp~"));
}

INSTANTIATE_TEST_SUITE_P(InTheArchivesPlace, JournalArchiveRefused, testing::Bool(),
                         [](const auto& info) { return info.param ? "Folder" : "LinkToNowhere"; });

// A journal that is a symbolic link: the archive gets its bytes as a file
// of its own, and what the link led to stays.
TEST(JournalArchiveOfALink, TheArchiveIsAFileWithTheJournalsBytes) {
  FinalizeFixture f;
  f.loadShop();
  TemporaryDirectory outside;
  outside.write(kJournalFile, "A 1\r\n");
  std::filesystem::create_symlink(outside / kJournalFile, kJournalFile);
  archiveJournal(f.state);
  EXPECT_FALSE(std::filesystem::is_symlink(kArchive));
  EXPECT_EQ(f.readFile(kArchive), "A 1\r\n");
  EXPECT_FALSE(f.exists(kJournalFile));
  EXPECT_EQ(outside.read(kJournalFile), "A 1\r\n");
}

// A run undone after the journal became its archive: the journal is back
// and the archive, which was not there, is gone.
TEST(JournalArchiveUndone, TheJournalComesBackAndTheArchiveGoes) {
  FinalizeFixture f;
  f.loadShop();
  f.writeFile(kJournalFile, kLong);
  {
    ProtectedRun run(filesChangedByRun(f.state.date));
    archiveJournal(f.state);
    EXPECT_EQ(f.readFile(kArchive), kLong);
  }
  EXPECT_EQ(f.readFile(kJournalFile), kLong);
  EXPECT_FALSE(f.exists(kArchive));
}

}  // namespace
}  // namespace zemlo
