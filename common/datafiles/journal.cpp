#include "journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "data_writer.h"
#include "runtime_error.h"

namespace zemlo {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

[[noreturn]] void failWrite() { throw RuntimeError(RuntimeError::kWriteFailed, kJournalFile, 0); }

// The year as the record writes it: 95 for 1995, 5 for 2005.
int shortYear(int year) { return year < 2000 ? year - 1900 : year - 2000; }

}  // namespace

std::string formatJournalStart(const JournalStart& r) {
  DataWriter w;
  const char* month = (r.month >= 1 && r.month <= 12) ? kMonthNames[r.month - 1] : "???";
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
  if (fd_ >= 0) ::close(fd_);
}

bool openJournal(Journal& journal) {
  if (journal.isOpen()) return true;
  journal.fd_ = ::open((journal.dir_ / kJournalFile).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  return journal.isOpen();
}

// Writes one line straight to the file, so it survives a crash of the
// program; closeJournal makes it survive a crash of the machine.
void appendJournalLine(Journal& journal, const std::string& line) {
  if (!journal.isOpen()) failWrite();
  std::string bytes = line + "\r\n";
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t n = ::write(journal.fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failWrite();
    rest.remove_prefix(static_cast<size_t>(n));
  }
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
  bool synced = ::fsync(fd) == 0;
  if (::close(fd) != 0 || !synced) failWrite();
}

}  // namespace zemlo
