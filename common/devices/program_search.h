// Finding the program file a child-program name stands for.
//
// The suite names its children the way the shop's old system did
// ("ZEMSTART.EXE"); on Linux the built programs carry no extension. A name
// is looked up in the current directory as written, then without its
// extension, then in the running program's own directory in both
// spellings. "EDIT.EXE" and "LIST.COM", found nowhere, stand for the user's
// editor and pager. Everything here yields argument vectors: nothing is
// ever handed to a shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zemlo {

// Splits text into words at blanks (spaces and tabs); no quoting.
std::vector<std::string> splitWords(std::string_view text);

// The program file for a child name, or nothing when none is executable.
std::optional<std::filesystem::path> findProgramFile(std::string_view name,
                                                     const std::filesystem::path& programDir);

// A command word as the shell would find it: a word with a slash as it is,
// else the first executable of that name in the PATH directories. Empty
// PATH entries (the current directory) are not searched.
std::optional<std::filesystem::path> findOnPath(const std::string& word, const char* pathVariable);

// The data files the pager stand-in shows, in this order, when present.
inline constexpr const char* kListedFiles[] = {"SHOPDATA.EVC", "PRICELST.EVC", "SOLD.EVC",
                                               "RESULT.EVC",   "DAYBYDAY.EVC", "SPERSON.EVC",
                                               "BALANCE.EVC"};

// The command line of the stand-in for a child name that was found
// nowhere: its first word is the program to start. Empty when the name has
// no stand-in or the stand-in cannot be found.
std::vector<std::string> standInCommand(std::string_view name);

// The directory of the running program (from /proc/self/exe).
std::filesystem::path runningProgramDir();

}  // namespace zemlo
