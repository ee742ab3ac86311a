// Reading a data file, telling a file that is not there from one that is
// there but cannot be read.
//
// A missing data file is a normal state for many callers: finalize creates
// SPERSON.EVC and SOLD.EVC, the register starts a new journal. A file that
// is there but cannot be read (a directory in its place, no permission to
// read it, a disk error) is not: taken as missing or empty, it would be
// rewritten from nothing and its figures lost. Such a file throws a
// RuntimeError naming it, with the reason in words, so that the program
// stops before it changes anything.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "chunked_reader.h"
#include "data_lines.h"
#include "common/base/runtime_error.h"

namespace zemlo {

// The runtime error of a read of the named file that failed with the
// system error number: 5 when reading is not permitted, 100 otherwise,
// and the reason ("it is a directory, not a file").
RuntimeError readError(const std::string& fileName, int systemError);

// The whole file, or nothing when no file has the name (a link that leads
// nowhere counts as no file). Throws readError naming the file otherwise.
std::optional<std::string> readDataFile(const std::filesystem::path& path);

// True iff the file is there and reads to its end; false when no file has
// the name. Throws readError otherwise. Holds only a small buffer, however
// long the file is.
bool dataFileReadable(const std::filesystem::path& path);

// Opens the file for a reading block by block: false when no file has the
// name (as readDataFile); throws readError when it is there and cannot be
// opened.
bool openDataFile(ReadOnlyFile& file, const std::filesystem::path& path);
// Throws readError when the walker's reading of its file failed part way.
void throwIfUnread(const DataLines& lines);

}  // namespace zemlo
