// The installer's file work, done in this process: making the target
// directory and copying the files of the distribution folder into it. No
// command interpreter is involved, so no character of a typed name can
// change what is done.
//
// Each file is copied under a temporary name in the target, synced and only
// then given its own name, so a copy cut short (a full disk, a failing
// device) leaves no file that looks whole but is not: what could not be
// copied is not there at all.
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
  std::vector<std::string> made;    // the files copied, in directory order
};

// Copies every file of the source directory (not its subdirectories) into
// the target, keeping each file's permissions, so programs stay executable.
// A file that cannot be copied whole is named in `failed` and leaves
// nothing behind; the others still go. The files are written through
// fileSystem() (common/datafiles/file_system.h).
CopyOutcome copyDirectoryFiles(const std::filesystem::path& source, const std::filesystem::path& target);

// Takes back an installation into a directory this run made: removes the
// files the copy made there, then the directory when nothing else is left
// in it, so that the same name can be tried again. A file or directory
// that was there before the copy is never touched.
void removeInstallation(const std::filesystem::path& target, const CopyOutcome& outcome);

}  // namespace zemlo
