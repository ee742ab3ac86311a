// Appending lines to a data file that may have been edited by hand.
//
// An editor can leave a file's last line without its line end; lines
// appended straight after it would run on from that line and spoil both.
#pragma once

#include <filesystem>
#include <string_view>

namespace zemlo {

// Appends the lines (each ended with CR LF) to the file as appendToFile
// does, creating it when missing. When the file's last byte is not a line
// feed, its line end is completed first, in the same write: CR LF, or LF
// alone after a carriage return. An empty or missing file gets nothing
// before the lines.
void appendLinesOnNewLine(const std::filesystem::path& path, std::string_view lines);

}  // namespace zemlo
