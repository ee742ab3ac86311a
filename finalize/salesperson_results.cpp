#include "salesperson_results.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <tuple>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/data_file_read.h"
#include "common/base/checked_arithmetic.h"
#include "common/datafiles/data_reader.h"
#include "common/datafiles/data_writer.h"
#include "common/datafiles/line_append.h"
#include "journal_archive.h"
#include "screen_frame.h"
#include "common/console/text_placement.h"
#include "common/console/justified_text.h"

namespace zemlo {
namespace {

// A salesperson line: the code, the name right-justified in 12, then the
// items and the amount right-justified in 12 each. They are read back as
// blank-separated numbers after the name field, except where an amount of
// 12 characters fills its field and meets the items without a blank.
constexpr size_t kNameWidth = 12;
constexpr size_t kFigureWidth = 12;

struct RunTogether {
  std::string_view items, amount;
};

// The items and the amount of a line whose first token after the name
// holds a decimal point and runs from the items' field into the amount's:
// the two are parted where the fields meet. Nothing for any other line.
std::optional<RunTogether> runTogether(std::string_view figures) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const size_t start = std::find_if_not(figures.begin(), figures.end(), blank) - figures.begin();
  const size_t end = std::find_if(figures.begin() + start, figures.end(), blank) - figures.begin();
  const std::string_view token = figures.substr(start, end - start);
  if (start >= kFigureWidth || end <= kFigureWidth || token.find('.') == std::string_view::npos) return std::nullopt;
  return RunTogether{figures.substr(start, kFigureWidth - start), figures.substr(kFigureWidth, end - kFigureWidth)};
}

// The number of a field parted from its line, read as the file's numbers
// are; one that cannot be read names the line.
template <typename Read>
auto numberOf(std::string_view field, long line, Read read) {
  DataReader reader(field, kSalespersonFile);
  reader.resumeAt(0, line);
  return read(reader);
}

// Adds one salesperson's line to the tally; a running total too large to
// hold names the line.
void readTallyLine(DataReader& reader, SalespersonTally& tally) {
  const long line = reader.line();
  reader.readText(kNameWidth);
  const size_t figures = reader.position();
  int64_t items = 0;
  Amount amount;
  if (const std::optional<RunTogether> parts = runTogether(reader.readTextView(std::numeric_limits<size_t>::max()))) {
    items = numberOf(parts->items, line, [](DataReader& r) { return r.readInteger(); });
    amount = numberOf(parts->amount, line, [](DataReader& r) { return r.readAmount(); });
  } else {
    reader.resumeAt(figures, line);
    items = reader.readInteger();
    amount = reader.readAmount();
  }
  countedAt(kSalespersonFile, line, [&] {
    tally.items = checkedSum(tally.items, items);
    tally.amount += amount;
  });
  reader.skipLine();
}

// The figures as the line holds them; one wider than its field throws
// RuntimeError(106) naming the line, since the next run would read a
// wrong figure from it.
void writeTallyLine(DataWriter& w, const SalespersonTally& tally, long line) {
  const std::string items = std::to_string(tally.items);
  const std::string amount = tally.amount.toFixed(2);
  if (items.size() > kFigureWidth || amount.size() > kFigureWidth)
    throw RuntimeError(RuntimeError::kBadNumber, kSalespersonFile, line);
  w.character(tally.code).text(tally.name, kNameWidth).text(items, kFigureWidth).text(amount, kFigureWidth).endLine();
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
  long line = 2;
  for (const SalespersonTally& tally : tallies) writeTallyLine(w, tally, line++);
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
