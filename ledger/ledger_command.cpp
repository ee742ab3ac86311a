/*
 * Reads the command line, picks the database, opens it for reading or for loading, and hands it to
 * the load, report or chart command. runLedger makes the checks that need no database first, so a
 * wrong command line opens nothing. The commands return the exit code, while a DatabaseError from
 * opening, from the schema step or from a command ends in one catch that turns it into a message
 * and a code.
 */
#include "ledger_command.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>

#include "database_url.h"
#include "iso_dates.h"
#include "ledger_chart.h"
#include "ledger_report.h"
#include "schema.h"
#include "shop_loader.h"
#include "common/graphics/png_file.h"

namespace zemlo {
namespace {

constexpr const char* kUsage =
    "usage: zemlo-ledger load [--till NAME] [--database URL] [SHOP_FOLDER]\n"
    "       zemlo-ledger report [--database URL] [--from DATE] [--to DATE]\n"
    "       zemlo-ledger chart [--database URL] [--png FILE]\n";

struct CommandLine {
  std::string command;
  std::map<std::string, std::string> options;  // "--till" -> value
  std::vector<std::string> folders;
};

// Every option takes a value; which are allowed depends on the command.
std::optional<CommandLine> parse(const std::vector<std::string>& args) {
  static const std::map<std::string, std::vector<std::string>> kAllowed{
      {"load", {"--till", "--database"}},
      {"report", {"--database", "--from", "--to"}},
      {"chart", {"--database", "--png"}}};
  // An unknown command ends here, so the lookup with at() below cannot throw.
  if (args.empty() || !kAllowed.contains(args[0])) return std::nullopt;
  CommandLine line{args[0], {}, {}};
  const std::vector<std::string>& allowed = kAllowed.at(args[0]);
  for (size_t i = 1; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) {
      line.folders.push_back(args[i]);
    } else if (std::ranges::find(allowed, args[i]) == allowed.end() || i + 1 == args.size()) {
      return std::nullopt;
    } else {
      // The next word is the value whatever it looks like: "--till --png" names a till "--png". An
      // option given twice keeps its last value.
      line.options[args[i]] = args[i + 1];
      ++i;
    }
  }
  // load takes one folder at most, and the other commands take none.
  if (line.folders.size() > (line.command == "load" ? 1u : 0u)) return std::nullopt;
  return line;
}

// The fallback stands in for an option that is absent; one given as "" comes back empty.
std::string option(const CommandLine& line, const std::string& name, std::string fallback = "") {
  auto found = line.options.find(name);
  return found == line.options.end() ? fallback : found->second;
}

std::string hostName() {
  // The buffer starts as zeros and its last byte is held back from gethostname, so the name is
  // terminated even when it is cut short.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "till";
  return name;
}

std::string plural(int64_t count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

int load(Database& db, const CommandLine& line, const std::string& where, std::ostream& out, std::ostream& err) {
  const std::string folder = line.folders.empty() ? "." : line.folders[0];
  const std::string till = option(line, "--till", hostName());
  const LoadOutcome outcome = loadShop(db, folder, till);
  // Problems do not stop the summary: what did load is still reported, and the exit code alone
  // tells that something was refused.
  for (const std::string& problem : outcome.problems) err << "zemlo-ledger: " << problem << "\n";
  out << "zemlo-ledger: till " << till << ": " << plural(outcome.archivesLoaded, "archive") << " loaded ("
      << plural(outcome.recordsAdded, "record") << "), " << plural(static_cast<int64_t>(outcome.stockRows), "stock line")
      << (outcome.archivesRefused ? ", " + plural(outcome.archivesRefused, "archive") + " refused" : "") << ", into "
      << where << "\n";
  return outcome.problems.empty() ? 0 : kLedgerRefused;
}

int report(Database& db, const CommandLine& line, std::ostream& out, std::ostream& err) {
  ReportPeriod period;
  period.from = option(line, "--from", period.from);
  period.to = option(line, "--to", period.to);
  // Checked before the first query, so a wrong date prints no part of a report. The defaults of
  // ReportPeriod fill an end that was not given.
  if (!isIsoDate(period.from) || !isIsoDate(period.to)) {
    err << "zemlo-ledger: dates are written YYYY-MM-DD\n";
    return kLedgerUsage;
  }
  out << ledgerReport(db, period);
  return 0;
}

int chart(Database& db, const CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string png = option(line, "--png");
  const IndexedImage image = takingsChart(db);
  if (png.empty()) {
    // The picture does not go through this stream, so text still waiting in it must be written
    // first to keep the order.
    out.flush();
    showChartInTerminal(image);
    return 0;
  }
  if (writePngFile(png, image)) return 0;
  err << "zemlo-ledger: cannot write " << png << "\n";
  return kLedgerRefused;
}

// What is wrong with a load's folder or till name, or nothing.
std::string wrongLoadArguments(const CommandLine& line, const std::string& folder) {
  if (line.command != "load") return "";
  if (!std::filesystem::is_directory(folder)) return folder + " is no folder";
  // The "-" stands for an absent --till, so just an empty name given outright is refused; hostName
  // falls back to "till" and cannot be empty.
  if (option(line, "--till", "-").empty()) return "a till needs a name";
  return "";
}

int runCommand(Database& db, const CommandLine& line, const std::string& where, std::ostream& out,
               std::ostream& err) {
  if (line.command == "load") return load(db, line, where, out, err);
  if (line.command == "report") return report(db, line, out, err);
  // parse let through three commands, so what remains is chart.
  return chart(db, line, out, err);
}

}  // namespace

int runLedger(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<CommandLine> line = parse(args);
  if (!line) {
    err << kUsage;
    return kLedgerUsage;
  }
  const std::string folder = line->folders.empty() ? "." : line->folders[0];
  if (const std::string wrong = wrongLoadArguments(*line, folder); !wrong.empty()) {
    err << "zemlo-ledger: " << wrong << "\n";
    return kLedgerUsage;
  }
  const std::string named = option(*line, "--database");
  const auto choice = chooseDatabase(named.c_str(), std::getenv(kDatabaseSetting), folder);
  if (!choice) {
    err << "zemlo-ledger: the database is named sqlite:PATH or postgresql://...\n";
    return kLedgerUsage;
  }
  const std::string where = describeDatabase(*choice);
  const bool onlyReads = line->command != "load";
  // Looking for the file first keeps a mistyped path from being opened at all. A PostgreSQL
  // database has no file to look for, so it goes on to the opening and checkSchema.
  if (onlyReads && choice->engine == DatabaseChoice::Engine::kSqlite && !std::filesystem::exists(choice->target)) {
    err << "zemlo-ledger: there is no ledger " << where << "; zemlo-ledger load makes one\n";
    return kLedgerDatabaseFailed;
  }
  try {
    std::unique_ptr<Database> db = openDatabase(*choice, onlyReads ? DatabaseUse::kReadOnly : DatabaseUse::kLoad);
    // Reading commands just check the schema, since they opened the database read-only; a load may
    // bring it up to date.
    if (onlyReads) checkSchema(*db);
    else ensureSchema(*db);
    return runCommand(*db, *line, where, out, err);
  } catch (const DatabaseError& error) {
    err << "zemlo-ledger: " << error.what()
        << (line->command == "load" ? "; the archives stay for the next load" : "") << "\n";
    return kLedgerDatabaseFailed;
  }
}

}  // namespace zemlo
