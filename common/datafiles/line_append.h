// Appending lines to a data file that may have been edited by hand.
//
// An editor can leave a file's last line without its line end; lines
// appended straight after it would run on from that line and spoil both.
// An editor can also end a file with the end-of-file mark (code 26), and a
// damaged file can hold one before junk. Every reader stops at the first
// mark, so lines written after it would be in the file but never read: a
// day's results or a recorded article lost to the next reader. The lines
// therefore go in just before the first mark, and the mark and whatever
// follows it stay behind them as they were: readers see the new lines, and
// nothing the file held is dropped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zemlo {

// The bytes a reader sees: those before the first end-of-file mark.
std::string_view beforeEndOfFileMark(std::string_view contents);

// The contents with the lines added where a reader finds them: before the
// first end-of-file mark (at the end when there is none), after the line
// end of the last line before it, completed when missing (CR LF, or LF
// alone after a carriage return). Empty contents, or a mark as the first
// byte, get nothing before the lines. The mark and the bytes after it
// follow the lines unchanged.
std::string withLinesAdded(std::string_view contents, std::string_view lines);

// The new contents of a file that is rewritten whole, followed by what the
// old contents hold from their first end-of-file mark on (nothing when
// they hold none). Readers see only the new contents; bytes behind a mark,
// which no reader took, are kept rather than silently dropped.
std::string keepingWhatFollowsMark(std::string newContents, std::string_view oldContents);

// Returns true iff the file holds an end-of-file mark (false also when it
// is missing or cannot be read).
bool holdsEndOfFileMark(const std::filesystem::path& path);

// Adds the lines (each ended with CR LF) to the file as withLinesAdded
// places them, creating the file when missing. A file without a mark is
// appended to in one synced write, as appendToFile does; a file with one is
// rewritten through a temporary file renamed over it. A failed write
// throws RuntimeError(101) naming the file.
void appendLinesOnNewLine(const std::filesystem::path& path, std::string_view lines);

}  // namespace zemlo
