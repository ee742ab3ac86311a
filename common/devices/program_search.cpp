#include "program_search.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "pager_view.h"

namespace zemlo {

namespace fs = std::filesystem;

namespace {

bool isExecutableFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// The name as written and, when it has an extension, the name without it.
std::vector<fs::path> spellings(std::string_view name) {
  fs::path written{std::string(name)};
  std::vector<fs::path> names{written};
  if (written.has_extension()) names.push_back(fs::path(written).replace_extension());
  return names;
}

// The first word of a setting such as ZEMLO_EDITOR="emacs -nw", resolved
// on PATH, followed by the setting's other words.
std::vector<std::string> commandFromSetting(const char* setting) {
  std::vector<std::string> words = splitWords(setting != nullptr ? setting : "");
  if (words.empty()) return {};
  auto program = findOnPath(words.front(), std::getenv("PATH"));
  if (!program) return {};
  words.front() = program->string();
  return words;
}

// The shop's own choice when it named one; nothing else is tried then, so
// a misspelt setting shows as "not found" instead of silently opening
// something else.
std::optional<std::vector<std::string>> shopsChoice(const char* variable) {
  const char* setting = std::getenv(variable);
  if (setting == nullptr || splitWords(setting).empty()) return std::nullopt;
  return commandFromSetting(setting);
}

// A salesperson must not reach a shell through the editor: the fallbacks
// are editors in their restricted form, which run no commands and open no
// file but the one named.
ChildCommand editorCommand() {
  ChildCommand command;
  if (auto chosen = shopsChoice(kEditorSetting)) {
    command.argv = std::move(*chosen);
  } else {
    command.argv = commandFromSetting("rnano");
    if (command.argv.empty()) command.argv = commandFromSetting("vi -Z");
  }
  if (!command.argv.empty()) command.argv.emplace_back(kPriceListFileName);
  return command;
}

// The data files present, in the pager's order.
std::vector<std::string> listedFilesPresent() {
  std::vector<std::string> names;
  std::error_code error;
  for (const char* file : kListedFiles)
    if (fs::is_regular_file(file, error)) names.emplace_back(file);
  return names;
}

// less runs in its secure mode, without shell escapes, other files,
// editing or saving, on UTF-8 copies of the files in a private folder it
// starts in; told (-f) to show them without asking whether a "binary" file
// should be shown at all. Without the copies it shows the files themselves.
void useSecureLess(ChildCommand& command, const std::vector<std::string>& names) {
  command.environment.emplace_back("LESSSECURE=1");
  std::shared_ptr<PagerView> view = PagerView::create(names);
  if (!view) {
    command.argv.insert(command.argv.end(), names.begin(), names.end());
    return;
  }
  command.environment.emplace_back("LESSCHARSET=utf-8");
  command.workingDirectory = view->folder();
  command.argv.insert(command.argv.end(), view->names().begin(), view->names().end());
  command.keptWhileRunning = std::move(view);
}

// The shop's own pager gets the data files as they are.
ChildCommand pagerCommand() {
  ChildCommand command;
  const std::vector<std::string> names = listedFilesPresent();
  if (names.empty()) return {};  // nothing to show
  if (auto chosen = shopsChoice(kPagerSetting)) {
    command.argv = std::move(*chosen);
    if (command.argv.empty()) return {};
    command.argv.insert(command.argv.end(), names.begin(), names.end());
    return command;
  }
  command.argv = commandFromSetting("less -f");
  if (command.argv.empty()) return {};
  useSecureLess(command, names);
  return command;
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  size_t position = 0;
  while (position < text.size()) {
    size_t start = text.find_first_not_of(" \t", position);
    if (start == std::string_view::npos) break;
    size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.emplace_back(text.substr(start, end - start));
    position = end;
  }
  return words;
}

std::optional<fs::path> findProgramFile(std::string_view name, const fs::path& programDir) {
  if (name.empty()) return std::nullopt;
  const std::vector<fs::path> names = spellings(name);
  for (const fs::path& candidate : names) {
    if (isExecutableFile(candidate)) return candidate;
  }
  if (programDir.empty()) return std::nullopt;
  for (const fs::path& candidate : names) {
    fs::path beside = programDir / candidate.filename();
    if (isExecutableFile(beside)) return beside;
  }
  return std::nullopt;
}

std::optional<fs::path> findOnPath(const std::string& word, const char* pathVariable) {
  if (word.empty()) return std::nullopt;
  if (word.find('/') != std::string::npos) {
    if (isExecutableFile(word)) return fs::path(word);
    return std::nullopt;
  }
  std::string_view directories = pathVariable != nullptr ? pathVariable : "";
  while (!directories.empty()) {
    size_t colon = std::min(directories.find(':'), directories.size());
    std::string_view directory = directories.substr(0, colon);
    directories.remove_prefix(std::min(colon + 1, directories.size()));
    if (directory.empty()) continue;
    fs::path candidate = fs::path(std::string(directory)) / word;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

ChildCommand standInCommand(std::string_view name) {
  if (sameNameIgnoringCase(name, "EDIT.EXE")) return editorCommand();
  if (sameNameIgnoringCase(name, "LIST.COM")) return pagerCommand();
  return {};
}

fs::path runningProgramDir() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

}  // namespace zemlo
