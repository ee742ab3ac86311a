// Adds arbitrary bytes to an arbitrary old archive (or none) the way a run
// adds its lines to a dated archive, in a private folder: the archive must
// then hold the block where a reader sees it (before an end-of-file mark in
// the old bytes), and every old byte.
#include "common/datafiles/line_append.h"
#include "finalize/journal_archive.h"
#include "fuzz/fuzz_harness.h"

using namespace zemlo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input input(fuzz::bytesOf(data, size));
  const bool archiveThere = input.choice() & 1;
  auto [oldBytes, block] = input.split();
  const std::string old(oldBytes);
  fuzz::ScratchFolder folder;
  const std::string name = "RES95Feb.03";
  if (archiveThere) folder.write(name, old);
  fuzz::require(addToArchive(name, block));
  const std::string archive = folder.read(name);
  fuzz::require(archive == withLinesAdded(archiveThere ? old : "", block));
  fuzz::require(beforeEndOfFileMark(archive).ends_with(beforeEndOfFileMark(block)));
  fuzz::require(archive.size() >= (archiveThere ? old.size() : 0) + block.size());
  return 0;
}
