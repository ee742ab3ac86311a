#include "salesperson_results.h"

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/file_figures.h"
#include "journal_archive.h"
#include "screen_text.h"

namespace zemlo {
namespace {

constexpr size_t kUnusedWidth = 13;  // the name field and the items' first column

void readTallyLine(DataReader& reader, SalespersonTally& tally) {
  const long line = reader.line();
  reader.readText(kUnusedWidth);
  const int64_t items = reader.readInteger();
  const Amount amount = reader.readAmount();
  // Totals past the 64-bit range are runtime error 106 at their line.
  addFigure(tally.items, items, FigureSource{kSalespersonFile, line});
  addFigure(tally.amount, amount, FigureSource{kSalespersonFile, line});
  reader.skipLine();
}

std::string closingLine(const FinalizeDate& date) {
  return " Results to and incl. " + dayText(date) + "." + monthText(date) + "." + yearText(date);
}

}  // namespace

void showSalespersonResults(FinalizeState& state) {
  Console& console = state.console();
  drawScreenFrame(console, kBlue, kWhite);
  writeClockLine(console, state.date, kWavySeparator, kBlue, kWhite);
  writeAt(console, 19, 7, "Salesperson      Items sold        Total $", kBlue, kWhite);
  int line = 11;
  for (const SalespersonTally& tally : state.tallies) {
    writeAt(console, 17, line,
            rightJustified(tally.name, 12) + rightJustified(std::to_string(tally.items), 12) +
                tally.amount.toFixed(2, 20),
            kBlue, kWhite);
    line += 2;
  }
}

void addSalespersonTotals(SalespersonTallies& tallies, std::string_view file) {
  DataReader reader(file, kSalespersonFile);
  while (!reader.atEnd()) {
    const char c = reader.readChar();
    if (c == ' ' || c == '*') reader.skipLine();
    for (SalespersonTally& tally : tallies)
      if (c == tally.code) readTallyLine(reader, tally);
  }
}

void checkSalespersonFile(const ShopSettings& settings) {
  const std::optional<std::string> file = readWholeFile(kSalespersonFile);
  if (!file) return;
  SalespersonTallies scratch;
  for (size_t k = 0; k < scratch.size(); ++k) scratch[k].code = settings.salespersonCode[k];
  addSalespersonTotals(scratch, *file);
}

std::string formatSalespersonFile(const SalespersonTallies& tallies, const FinalizeDate& date) {
  DataWriter w;
  w.text("* ").integer(date.day, 8).character('.').integer(date.month, 2).character('.');
  w.integer(shortYear(date)).endLine();
  for (const SalespersonTally& tally : tallies)
    w.character(tally.code).text(tally.name, 12).integer(tally.items, 12).amount(tally.amount, 2, 12).endLine();
  return w.take();
}

void updateSalespersonFile(FinalizeState& state) {
  if (std::optional<std::string> old = readWholeFile(kSalespersonFile)) addSalespersonTotals(state.tallies, *old);
  writeFileAtomically(kSalespersonFile, formatSalespersonFile(state.tallies, state.date));
}

void closeSalespersonFile(FinalizeState& state) {
  const std::string block = withLineEnd(readWholeFile(kSalespersonFile).value_or(std::string())) + closingLine(state.date);
  if (!addToArchive(datedFileName("SP", state.date), block)) return;
  removeFile(kSalespersonFile);
}

}  // namespace zemlo
