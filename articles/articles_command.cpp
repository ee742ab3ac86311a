/*
 * Turns a command line into an import or export run and reports the outcome through the two
 * streams passed in and the returned exit code. The first word picks the runner, and the runner
 * checks the words after it. Reports of success and exported text go to out, complaints to err. A
 * RuntimeError thrown while a runner works is caught at the dispatch, where its own code becomes
 * the exit code.
 */
#include "articles_command.h"

#include <optional>

#include "article_folder.h"
#include "common/datafiles/atomic_file.h"
#include "common/base/runtime_error.h"

namespace zemlo {

namespace {

constexpr const char* kName = "zemlo-articles: ";
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: zemlo-articles import [--replace] FILE.csv [SHOP_FOLDER]\n"
    "       zemlo-articles export [SHOP_FOLDER]\n"
    "The CSV's header is type,code,description,wholesale,sale,min_max,stock.\n";

int usageError(std::ostream& err) {
  err << kUsage;
  return kUsageError;
}

int runImport(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  // Erasing takes out every "--replace" wherever it stands, so the rest can be read by position:
  // "A.csv --replace shop" leaves A.csv and shop. The list is taken by value because of this.
  const bool replace = std::erase(args, "--replace") > 0;
  if (args.empty() || args.size() > 2 || args[0].starts_with("-")) return usageError(err);
  const std::string folder = args.size() == 2 ? args[1] : ".";
  const std::optional<std::string> csv = readWholeFile(args[0]);
  if (!csv) {
    err << kName << "cannot read " << args[0] << "\n";
    return kRefused;
  }
  if (!std::filesystem::is_directory(folder)) {
    err << kName << "no shop folder " << folder << "\n";
    return kRefused;
  }
  const ImportOutcome outcome = importArticles(*csv, folder, replace);
  switch (outcome.result) {
    case ImportOutcome::kWritten:
      // Relies on importArticles giving at least one message with kWritten, since front() on an
      // empty vector is undefined.
      out << kName << outcome.messages.front() << "\n";
      return 0;
    case ImportOutcome::kBadRows:
      for (const std::string& problem : outcome.messages) err << kName << args[0] << " " << problem << "\n";
      err << kName << "nothing written\n";
      break;
    case ImportOutcome::kPriceListThere:
      err << kName << "the shop folder " << folder << " has a price list already (PRICELST.EVC or SOLD.EVC); nothing written. "
          << "--replace replaces it, keeping the old files as PRICELST.OLD and SOLD.OLD\n";
      break;
  }
  return kRefused;
}

int runExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("-"))) return usageError(err);
  const std::string folder = args.empty() ? "." : args[0];
  const std::optional<std::string> csv = exportArticles(folder);
  // Only a missing value is a refusal; an empty string would still be written out and count as
  // success.
  if (!csv) {
    err << kName << "no PRICELST.EVC in " << folder << "\n";
    return kRefused;
  }
  out << *csv;
  return 0;
}

}  // namespace

int runArticlesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err);
  if (args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return 0;
  }
  // With "import" alone this is empty, and the runner answers with the usage text.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (args[0] == "import") return runImport(rest, out, err);
    if (args[0] == "export") return runExport(rest, out, err);
  } catch (const RuntimeError& e) {
    err << e.what() << "\n";
    return e.code();
  }
  return usageError(err);
}

}  // namespace zemlo
