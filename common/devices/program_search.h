// Finding the program file a child-program name stands for.
//
// The suite names its children the way the shop's old system did
// ("ZEMSTART.EXE"); on Linux the built programs carry no extension. A name
// is looked up in the current directory as written, then without its
// extension, then in the running program's own directory in both
// spellings. "EDIT.EXE" and "LIST.COM", found nowhere, stand for an editor
// on the price list and a pager on the data files: the shop's own choice
// (ZEMLO_EDITOR, ZEMLO_PAGER) taken as given, else a restricted editor
// (rnano, else vi -Z) and less in its secure mode, so a salesperson never
// reaches a shell. That less is shown UTF-8 copies of the data files (see
// pager_view.h), so their code page 437 characters read as text. Everything here yields argument vectors: nothing is ever
// handed to a shell.
#pragma once

#include <filesystem>
#include <memory>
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

inline constexpr const char* kEditorSetting = "ZEMLO_EDITOR";
inline constexpr const char* kPagerSetting = "ZEMLO_PAGER";
inline constexpr const char* kPriceListFileName = "PRICELST.EVC";

// A program to start: its argument vector (the first word is the program
// file), NAME=VALUE settings added to the environment it inherits, the
// directory it starts in (empty: the current one) and what has to live as
// long as it runs (the pager's private copies of the data files).
struct ChildCommand {
  std::vector<std::string> argv;
  std::vector<std::string> environment;
  std::filesystem::path workingDirectory;
  std::shared_ptr<const void> keptWhileRunning;
};

// The command of the stand-in for a child name that was found nowhere.
// Its argv is empty when the name has no stand-in or the stand-in cannot
// be found.
ChildCommand standInCommand(std::string_view name);

// The directory of the running program (from /proc/self/exe).
std::filesystem::path runningProgramDir();

}  // namespace zemlo
