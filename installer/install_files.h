// The installer's file work, done in this process with std::filesystem:
// making the target directory and copying the files of the distribution
// folder into it. No command interpreter is involved, so no character of a
// typed name can change what is done.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zemlo {

// Makes one directory level. Returns true iff it was made now: an existing
// directory, a missing parent or a refusal all give false.
bool makeTargetDirectory(const std::filesystem::path& target);

struct CopyOutcome {
  int copied = 0;
  std::vector<std::string> failed;  // file names, in directory order
};

// Copies every file of the source directory (not its subdirectories) into
// the target, keeping each file's permissions, so programs stay executable.
// A file that cannot be copied is named in `failed`; the others still go.
CopyOutcome copyDirectoryFiles(const std::filesystem::path& source,
                               const std::filesystem::path& target);

}  // namespace zemlo
