#include "journal_tail.h"

#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "atomic_file.h"
#include "file_system.h"
#include "journal.h"
#include "line_append.h"
#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

bool isTransactionRecord(char kind) { return kind == '@' || kind == '$' || (kind >= 'A' && kind <= 'Z'); }
bool endsTransactions(char kind) { return kind == '*' || kind == '#'; }

// The offset where the line ending in the line feed at lineEnd starts.
size_t lineStartBefore(std::string_view bytes, size_t lineEnd) {
  if (lineEnd == 0) return 0;
  const size_t previous = bytes.rfind('\n', lineEnd - 1);
  return previous == std::string_view::npos ? 0 : previous + 1;
}

// Where the records of the transaction left open start: the first line
// after the last start or total line, when an item, return or expense
// record is among the whole lines after it; else wholeEnd, the end of the
// whole lines. Counts those records into setAside.
size_t unfinishedStart(std::string_view bytes, size_t wholeEnd, JournalTailSetAside& setAside) {
  size_t start = wholeEnd;
  int records = 0;
  while (start > 0) {
    const size_t lineStart = lineStartBefore(bytes, start - 1);
    const char kind = bytes[lineStart];
    if (endsTransactions(kind)) break;
    if (isTransactionRecord(kind)) {
      ++records;
      setAside.kind = kind;  // walking backwards, the first record is met last
    }
    start = lineStart;
  }
  if (records == 0) return wholeEnd;
  setAside.records = records;
  setAside.unfinished = true;
  return start;
}

// Counts a torn last record that is an item, return or expense record.
void countTornRecord(std::string_view torn, JournalTailSetAside& setAside) {
  setAside.torn = true;
  if (!isTransactionRecord(torn.front())) return;
  if (setAside.records == 0) setAside.kind = torn.front();
  ++setAside.records;
}

void cutJournalBack(const std::filesystem::path& path, size_t length) {
  FileSystem& files = fileSystem();
  const int fd = files.open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw writeError(kJournalFile);
  const bool cut = files.truncate(fd, static_cast<off_t>(length)) == 0 && files.sync(fd) == 0;
  if (files.close(fd) != 0 || !cut) throw writeError(kJournalFile);
}

}  // namespace

std::optional<JournalTailSetAside> setAsideJournalTail(const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / kJournalFile;
  const std::optional<std::string> file = readWholeFile(path);
  if (!file) return std::nullopt;
  // Readers stop at an end-of-file mark, so the records before it are the
  // journal; the mark and whatever follows it stay where they are.
  const std::string_view bytes = beforeEndOfFileMark(*file);
  if (bytes.empty()) return std::nullopt;
  const size_t lastLineEnd = bytes.rfind('\n');
  const size_t wholeEnd = lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1;
  JournalTailSetAside setAside;
  const size_t cut = unfinishedStart(bytes, wholeEnd, setAside);
  if (wholeEnd < bytes.size()) countTornRecord(bytes.substr(wholeEnd), setAside);
  if (cut == bytes.size()) return std::nullopt;
  // The side file is made durable first, so a crash in between loses nothing.
  appendToFile(dir / kTornJournalFile, std::string(bytes.substr(cut)) + (setAside.torn ? "\r\n" : ""));
  if (bytes.size() == file->size()) {
    cutJournalBack(path, cut);
  } else {
    writeFileAtomically(path, std::string(bytes.substr(0, cut)) + file->substr(bytes.size()));
  }
  return setAside;
}

std::string describeSetAside(const JournalTailSetAside& s) {
  if (!s.unfinished) {
    return std::string("The last record of ") + kJournalFile + " was torn; it was moved to " + kTornJournalFile +
           ".";
  }
  const bool payout = s.kind == '$';
  const char* transaction = payout ? "payout" : s.kind == '@' ? "return" : "sale";
  const char* things = payout ? (s.records == 1 ? "expense" : "expenses") : (s.records == 1 ? "item" : "items");
  return std::string("An unfinished ") + transaction + " of " + std::to_string(s.records) + " " + things +
         " was set aside in " + kTornJournalFile;
}

}  // namespace zemlo
