#include "journal_pieces.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "common/datafiles/chunked_reader.h"
#include "common/datafiles/journal.h"
#include "common/datafiles/journal_reader.h"
#include "day_sums.h"

namespace zemlo {
namespace {

// A record ends with the line feed that skipLine passes, or a skipped
// character ends it, so the reading from the start always passes the
// position after a line feed unless a record runs on over several lines
// (numbers missing from its own line are looked for on the next). The cut
// is moved to the next line start; whether the reading from the start
// passes it is seen when the piece before ends there.
constexpr size_t kLineSearchBytes = size_t(64) << 10;

using Figures = std::array<int64_t, kSummedFigures>;

struct Piece {
  uint64_t from = 0;
  uint64_t to = std::numeric_limits<uint64_t>::max();  // where the next piece starts
  DaySums sums;
  // The lowest and highest running value of each figure within the piece,
  // from 0 at its start: with the sums of the pieces before, they say
  // whether the reading from the start passes 64 bits in this piece.
  Figures low{}, high{};
  bool summed = false;        // no error and no failed read
  bool journalEnded = false;  // the journal's end or end-of-file mark came before `to`
  bool endedAtNext = false;   // the last record ended exactly at `to`
};

std::optional<uint64_t> lineStartAfter(int fd, uint64_t cut) {
  std::unique_ptr<char[]> bytes(new char[kLineSearchBytes]);
  ssize_t n;
  do n = ::pread(fd, bytes.get(), kLineSearchBytes, static_cast<off_t>(cut));
  while (n < 0 && errno == EINTR);
  if (n <= 0) return std::nullopt;
  const void* lf = std::memchr(bytes.get(), '\n', size_t(n));
  if (!lf) return std::nullopt;
  return cut + uint64_t(static_cast<const char*>(lf) - bytes.get()) + 1;
}

std::vector<Piece> placePieces(int fd, uint64_t size, const std::vector<uint64_t>& cuts,
                               const SalespersonTallies& tallies) {
  std::vector<Piece> pieces(1);
  for (uint64_t cut : cuts) {
    const std::optional<uint64_t> start = lineStartAfter(fd, cut);
    if (!start || *start >= size || *start <= pieces.back().from) continue;
    pieces.back().to = *start;
    pieces.emplace_back().from = *start;
  }
  for (Piece& piece : pieces) piece.sums.tallies = tallies;
  return pieces;
}

// Positions of the figures in forEachSummedFigure's order.
enum FigureAt : size_t {
  kItemsSold, kWholesaleValue, kListValue, kDiscountedValue, kCash, kCheque, kCredit, kTax, kTotalTakings,
  kExpenses, kFirstTally
};

void track(Piece& piece, size_t at, int64_t value) {
  piece.low[at] = std::min(piece.low[at], value);
  piece.high[at] = std::max(piece.high[at], value);
}

void track(Piece& piece, size_t at, Amount value) { track(piece, at, value.micros()); }

// Takes in the running values of the figures that addRecord changed for
// the record (looking at every figure for every record would cost as much
// as a fifth of the summing).
void trackRunningValues(Piece& piece, const JournalFigures& r) {
  const DayTotals& t = piece.sums.totals;
  if (r.kind == JournalRecord::Kind::kTotal) {
    track(piece, kCash, t.cashTakings);
    track(piece, kCheque, t.chequeTakings);
    track(piece, kCredit, t.creditTakings);
    track(piece, kTax, t.taxTotal);
    track(piece, kTotalTakings, t.totalTakings);
    return;
  }
  if (r.kind != JournalRecord::Kind::kItem) return;
  if (r.kindChar == '$') return track(piece, kExpenses, t.expenseSum);
  track(piece, kItemsSold, t.itemsSold);
  track(piece, kWholesaleValue, t.wholesaleValue);
  track(piece, kListValue, t.listValue);
  track(piece, kDiscountedValue, t.discountedValue);
  if (r.kindChar == '@') return;
  for (size_t k = 0; k < piece.sums.tallies.size(); ++k) {
    const SalespersonTally& tally = piece.sums.tallies[k];
    if (tally.code != r.kindChar) continue;
    track(piece, kFirstTally + 2 * k, tally.items);
    track(piece, kFirstTally + 2 * k + 1, tally.amount);
  }
}

// The ChunkedReader from `from` reads what one over the whole file reads
// from there: no end-of-file mark stands before `from` where the pieces
// before ended at it, and only error messages take the line number.
void sumPiece(int fd, size_t chunkSize, const FinalizeDate& date, Piece& piece) noexcept {
  try {
    ChunkedReader reader(fd, piece.from, kJournalFile, chunkSize);
    for (;;) {
      const uint64_t at = piece.from + reader.consumed();
      if (at >= piece.to) {
        piece.endedAtNext = at == piece.to;
        break;
      }
      const JournalFigures record = reader.next([](DataReader& r) { return readJournalFigures(r); });
      if (record.kind == JournalRecord::Kind::kEnd) {
        piece.journalEnded = true;
        break;
      }
      addRecord(piece.sums, date, record);
      trackRunningValues(piece, record);
    }
    piece.summed = !reader.failed();
  } catch (...) {
    piece.summed = false;  // the reading from the start meets it again and reports it
  }
}

// Adds the pieces' sums in journal order into state; false where the
// reading from the start could differ.
bool addPieces(FinalizeState& state, const std::vector<Piece>& pieces) {
  std::array<__int128, kSummedFigures> sums{};
  std::string dayTitle, dayBlock;
  for (const Piece& piece : pieces) {
    if (!piece.summed) return false;
    bool fits = true;
    size_t i = 0;
    forEachSummedFigure(piece.sums, [&](const auto& figure) {
      fits = fits && sums[i] + piece.high[i] <= std::numeric_limits<int64_t>::max() &&
             sums[i] + piece.low[i] >= std::numeric_limits<int64_t>::min();
      sums[i] += figureValue(figure);
      ++i;
    });
    if (!fits) return false;
    if (!piece.sums.dayBlock.empty()) dayTitle = piece.sums.dayTitle;
    dayBlock += piece.sums.dayBlock;
    if (piece.journalEnded) break;
    if (!piece.endedAtNext) return false;
  }
  size_t i = 0;
  forEachSummedFigure(state, [&](auto& figure) { setFigure(figure, static_cast<int64_t>(sums[i++])); });
  state.dayTitle = std::move(dayTitle);
  state.dayBlock = std::move(dayBlock);
  return true;
}

// Hands the file's bytes to seen block by block; false when a read failed.
bool handOver(int fd, const std::function<void(std::string_view)>& seen, size_t blockSize,
              const std::function<void()>& meanwhile) {
  std::unique_ptr<char[]> block(new char[blockSize]);
  for (uint64_t at = 0;;) {
    const ssize_t n = ::pread(fd, block.get(), blockSize, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    seen(std::string_view(block.get(), size_t(n)));
    at += uint64_t(n);
    meanwhile();
  }
}

}  // namespace

std::vector<uint64_t> evenJournalCuts(uint64_t size, unsigned pieces) {
  std::vector<uint64_t> cuts;
  for (unsigned k = 1; k < pieces; ++k) cuts.push_back(size / pieces * k);
  return cuts;
}

bool sumJournalInPieces(FinalizeState& state, int fd, uint64_t size, const std::vector<uint64_t>& cuts,
                        void (*calledBack)(FinalizeState&), const std::function<void(std::string_view)>& seen,
                        size_t chunkSize) {
  std::vector<Piece> pieces = placePieces(fd, size, cuts, state.tallies);
  if (pieces.size() < 2) return false;
  const FinalizeDate date = state.date;
  auto tick = [&] { if (calledBack) calledBack(state); };
  tick();
  std::mutex mutex;
  std::condition_variable finished;
  size_t running = pieces.size();
  bool handedOver = true;
  {
    std::vector<std::jthread> threads;  // joined when the block ends, however it ends
    try {
      for (Piece& piece : pieces) threads.emplace_back([&, p = &piece] {
        sumPiece(fd, chunkSize, date, *p);
        std::lock_guard lock(mutex);
        if (--running == 0) finished.notify_one();
      });
    } catch (const std::system_error&) {
      return false;  // no thread to be had: the pieces started are joined
    }
    if (seen) handedOver = handOver(fd, seen, chunkSize, tick);
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(20), [&] { return running == 0; })) tick();
  }
  if (!handedOver || !addPieces(state, pieces)) return false;
  tick();
  return true;
}

}  // namespace zemlo
