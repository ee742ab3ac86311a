// Undoing a finalize run that was cut short.
//
// A finalize run changes several files one after the other (DAYBYDAY.EVC,
// SPERSON.EVC, SOLD.EVC, the period files, BALANCE.EVC, the archives) and
// deletes the journal last. A run cut short in between (a power cut, kill
// -9) would leave some files counted and others not, and the next run would
// count the journal again. So before it changes anything a run keeps the
// old bytes of every file it may change in FINALIZE.BAK (a copy, or a second
// name for a file the run never writes in place) and then writes the marker
// FINALIZE.RUN, which names each file and whether it existed. The marker
// goes when the journal has been archived: that is the moment the run
// counts as done. A program start that finds the marker puts every named
// file back as it was (deleting those that did not exist), so a run killed
// at any moment and run again leaves exactly the files of a run that was
// never interrupted. A run that stops with a runtime error or a break undoes
// itself at once, so a file the user then mends is not overwritten by an old
// copy.
//
// Both the register and finalize undo an interrupted run when they start:
// the register appends to SOLD.EVC, PRICELST.EVC and the journal, and an
// append to a half-changed file would be lost when the old copies came back
// later (or SOLD.EVC would lose its pairing with PRICELST.EVC). Which files
// a run protects, and how each is kept, is finalize's business
// (filesChangedByRun); this module only keeps, restores and forgets them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zemlo {

inline constexpr const char* kRunMarkerFile = "FINALIZE.RUN";
inline constexpr const char* kRunBackupFolder = "FINALIZE.BAK";

// How the old bytes of a file are kept while a run may change it.
enum class KeptAs {
  // A copy of its bytes: for a file the run writes in place (appends to).
  kCopy,
  // A second name (hard link) for it, which costs nothing however long the
  // file is: for a file the run only reads, deletes or replaces whole by
  // renaming a new file over it, so the file the second name leads to is
  // never written. A symbolic link, and a file on a file system without
  // second names, are copied instead.
  kSecondName,
};

// A file a run may change or delete, and how it is kept meanwhile.
struct RunFile {
  std::string name;
  KeptAs keptAs = KeptAs::kCopy;
};

// Puts the files of an interrupted run back when its marker is in dir and
// removes what is left of a finished run's copies. A journal started since
// the run was cut short keeps its lines after the old journal's. Returns
// true iff a run was undone. Throws RuntimeError(101) when a file cannot be
// put back (the marker then stays for the next start).
bool recoverInterruptedRun(const std::filesystem::path& dir = ".");

// A run under protection: constructed before the first change, it keeps
// the old bytes of the files and writes the marker; finish() ends the
// protection once the journal is archived. Destroyed unfinished (an
// exception), it puts the files back.
class ProtectedRun {
 public:
  explicit ProtectedRun(const std::vector<RunFile>& files, std::filesystem::path dir = ".");
  ~ProtectedRun();
  ProtectedRun(const ProtectedRun&) = delete;
  ProtectedRun& operator=(const ProtectedRun&) = delete;

  void finish();

 private:
  // Keeps the old bytes and writes the marker.
  void keepCopies(const std::vector<RunFile>& files);

  std::filesystem::path dir_;
  bool finished_ = false;
};

}  // namespace zemlo
