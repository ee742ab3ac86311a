// Adds arbitrary bytes to an arbitrary old archive (or none) the way a run
// adds its lines to a dated archive, in a private folder: the archive must
// then hold its old bytes, a line end where they lacked one, and the block.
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
  const std::string expectedOld = archiveThere ? withLineEnd(old) : "";
  fuzz::require(archive == expectedOld + std::string(block));
  fuzz::require(!archiveThere || archive.starts_with(old));
  return 0;
}
