#include "salesperson_results.h"

#include <array>
#include <tuple>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_file_read.h"
#include "common/datafiles/checked_arithmetic.h"
#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/line_append.h"
#include "journal_archive.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"
#include "common/console/justified_text.h"

namespace zemlo {
namespace {

constexpr size_t kUnusedWidth = 13;  // the name field and the items' first column

// Adds one salesperson's line to the tally; a running total too large to
// hold names the line.
void readTallyLine(DataReader& reader, SalespersonTally& tally) {
  const long line = reader.line();
  reader.readText(kUnusedWidth);
  const int64_t items = reader.readInteger();
  const Amount amount = reader.readAmount();
  countedAt(kSalespersonFile, line, [&] {
    tally.items = checkedSum(tally.items, items);
    tally.amount += amount;
  });
  reader.skipLine();
}

std::string closingLine(const FinalizeDate& date) {
  return " Results to and incl. " + dayText(date) + "." + monthText(date) + "." + yearText(date);
}

// The tally that the n-th line (from 0) starting with the code belongs to:
// the n-th slot with that code, so that slots sharing a code (the unused
// ones, all "X") each get their own line wherever they stand; further lines
// go round the same slots again. Nothing when no slot has the code.
SalespersonTally* slotOfLine(SalespersonTallies& tallies, char code, size_t n) {
  std::array<SalespersonTally*, std::tuple_size_v<SalespersonTallies>> same{};
  size_t count = 0;
  for (SalespersonTally& tally : tallies)
    if (tally.code == code) same[count++] = &tally;
  return count == 0 ? nullptr : same[n % count];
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
  std::array<size_t, 256> linesOfCode{};
  while (!reader.atEnd()) {
    const char c = reader.readChar();
    if (c == ' ' || c == '*') {
      reader.skipLine();
      continue;
    }
    size_t& seen = linesOfCode[static_cast<unsigned char>(c)];
    if (SalespersonTally* tally = slotOfLine(tallies, c, seen)) {
      ++seen;
      readTallyLine(reader, *tally);
    }
  }
}

void checkSalespersonFile(const ShopSettings& settings) {
  const std::optional<std::string> file = readDataFile(kSalespersonFile);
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
  const std::string old = readDataFile(kSalespersonFile).value_or(std::string());
  addSalespersonTotals(state.tallies, old);
  writeFileAtomically(kSalespersonFile, keepingWhatFollowsMark(formatSalespersonFile(state.tallies, state.date), old));
}

void closeSalespersonFile(FinalizeState& state) {
  const std::string block = withLinesAdded(readDataFile(kSalespersonFile).value_or(std::string()), closingLine(state.date));
  if (!addToArchive(datedFileName("SP", state.date), block)) return;
  removeFile(kSalespersonFile);
}

}  // namespace zemlo
