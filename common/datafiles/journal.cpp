#include "journal.h"

#include <fcntl.h>


#include "atomic_file.h"
#include "common/base/calendar_texts.h"
#include "data_writer.h"
#include "file_system.h"
#include "line_append.h"
#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

[[noreturn]] void failWrite() { throw writeError(kJournalFile); }

}  // namespace

std::string formatJournalStart(const JournalStart& r) {
  DataWriter w;
  const std::string_view month = (r.month >= 1 && r.month <= 12) ? kMonthNames[r.month - 1] : "???";
  w.text("* START ").integer(r.day, 3).character(' ').text(month).character(' ');
  w.integer(shortYear(r.year)).integer(r.hour, 12).character(':').twoDigits(r.minute);
  return w.take();
}

std::string formatJournalItem(const JournalItem& r) {
  DataWriter w;
  w.character(r.kind).text(r.code, 7).character(' ').integer(r.quantity, 9).character(' ');
  w.amount(r.wholesalePrice, 2, 9).character(' ').amount(r.salePrice, 2, 9).character(' ');
  w.amount(r.unitPrice, 2, 9).character(' ').amount(r.lineTotal, 2, 11);
  w.integer(r.hour, 9).character(':').twoDigits(r.minute);
  return w.take();
}

std::string formatJournalTotal(const JournalTotal& r) {
  DataWriter w;
  w.text("# Total* ");
  for (Amount a : {r.cash, r.cheque, r.credit, r.tax}) w.amount(a, 2, 9).character(' ');
  w.amount(r.total, 2, 11).character(' ').amount(r.received, 2, 11).character(' ');
  w.amount(r.change, 2, 7).character(' ');
  return w.take();
}

Journal::~Journal() {
  if (fd_ >= 0) fileSystem().close(fd_);
}

bool openJournal(Journal& journal) {
  if (journal.isOpen()) return true;
  if (!canBeWritten(journal.dir_ / kJournalFile)) return false;
  journal.fd_ = fileSystem().open(journal.dir_ / kJournalFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (journal.isOpen() && !journal.markChecked_) {
    journal.holdsMark_ = holdsEndOfFileMark(journal.dir_ / kJournalFile);
    journal.markChecked_ = true;
  }
  return journal.isOpen();
}

// Writes one record straight to the file, so it survives a crash of the
// program; closeJournal makes it survive a crash of the machine. A write
// that fails or stops part way (a full disk) is cut back to the old length,
// so the journal never holds half a record that the next one would be
// glued onto.
void appendJournalLine(Journal& journal, const std::string& line) {
  if (!journal.isOpen()) failWrite();
  const std::string bytes = line + "\r\n";
  if (journal.holdsMark_) {
    appendLinesOnNewLine(journal.dir_ / kJournalFile, bytes);
    return;
  }
  if (!appendAll(journal.fd_, bytes)) failWrite();
}

void appendJournalStart(Journal& journal, const JournalStart& record) {
  appendJournalLine(journal, formatJournalStart(record));
}

void appendJournalItem(Journal& journal, const JournalItem& record) {
  appendJournalLine(journal, formatJournalItem(record));
}

void appendJournalTotal(Journal& journal, const JournalTotal& record) {
  appendJournalLine(journal, formatJournalTotal(record));
}

void closeJournal(Journal& journal) {
  if (!journal.isOpen()) return;
  int fd = journal.fd_;
  journal.fd_ = -1;
  bool synced = fileSystem().sync(fd) == 0;
  if (fileSystem().close(fd) != 0 || !synced) failWrite();
}

}  // namespace zemlo
