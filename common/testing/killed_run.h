// A finalize run killed part way, left in a shop folder for a test: the
// protection of common/datafiles/interrupted_run.h is taken for the named
// files, change() does what the run did before it was cut short, and the
// marker and the copies stay behind as a kill would leave them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/datafiles/interrupted_run.h"
#include "common/testing/temp_directory.h"

namespace zemlo {

inline void leaveKilledRun(const std::vector<RunFile>& files, const std::filesystem::path& dir,
                           const std::function<void()>& change) {
  namespace fs = std::filesystem;
  const fs::path marker = dir / "killed.run", copies = dir / "killed.bak";
  {
    ProtectedRun run(files, dir);
    change();
    fs::copy(dir / kRunMarkerFile, marker);
    fs::copy(dir / kRunBackupFolder, copies, fs::copy_options::recursive);
    run.finish();
  }
  fs::rename(marker, dir / kRunMarkerFile);
  fs::rename(copies, dir / kRunBackupFolder);
}

// Replaces a file the way a run does: a new file renamed over it, so that
// a file kept by a second name (KeptAs::kSecondName) is never written.
inline void replaceFileWhole(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temp = path.string() + ".new~";
  writeTestFile(temp, bytes);
  std::filesystem::rename(temp, path);
}

}  // namespace zemlo
