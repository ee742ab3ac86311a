#include "journal_index_builder.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace zemlo {
namespace {

// A part for each this many bytes of price list: some 30,000 codes, whose
// index fits a processor's own cache.
constexpr uint64_t kPriceListBytesPerPart = uint64_t(2) << 20;

}  // namespace

size_t JournalIndexBuilder::partsFor(uint64_t priceListBytes) {
  const unsigned processors = std::thread::hardware_concurrency();
  const size_t forMachine = processors <= 2 ? 1 : std::min<size_t>(processors / 2, 4);
  return std::clamp<size_t>(priceListBytes / kPriceListBytesPerPart, 1, forMachine);
}

JournalIndexBuilder::JournalIndexBuilder(size_t parts) : index_(JournalCodeIndex::inParts(parts)) { startFeeds(); }

JournalIndexBuilder::~JournalIndexBuilder() {
  stopAll();
  join();
}

// Every feed is made before any thread starts, so a thread that stops the
// others on an error walks a list that no longer changes.
void JournalIndexBuilder::startFeeds() {
  for (size_t part = 0; part < index_.parts(); ++part) {
    feeds_.push_back(std::make_unique<Feed>());
    feeds_.back()->part = part;
  }
  for (const std::unique_ptr<Feed>& feed : feeds_) {
    try {
      feed->thread = std::thread([this, f = feed.get()] { takePieces(*f); });
    } catch (const std::system_error&) {
      fedHere_.push_back(feed->part);
    }
  }
}

void JournalIndexBuilder::add(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size(); at += kPieceBytes) {
    const std::string_view piece = bytes.substr(at, kPieceBytes);
    for (size_t part : fedHere_) index_.add(part, piece);
    if (fedHere_.size() == feeds_.size()) continue;
    const Piece shared = std::make_shared<const std::string>(piece);
    for (const std::unique_ptr<Feed>& feed : feeds_) {
      if (!feed->thread.joinable()) continue;
      if (!feed->pieces.push(shared)) return;  // a thread has stopped on an error
    }
  }
}

JournalCodeIndex JournalIndexBuilder::finish() {
  for (const std::unique_ptr<Feed>& feed : feeds_) feed->pieces.close();
  join();
  if (error_) std::rethrow_exception(error_);
  index_.finish();
  return std::move(index_);
}

void JournalIndexBuilder::takePieces(Feed& feed) {
  try {
    while (std::optional<Piece> piece = feed.pieces.pop()) index_.add(feed.part, **piece);
  } catch (...) {
    {
      std::lock_guard lock(errorMutex_);
      if (!error_) error_ = std::current_exception();
    }
    stopAll();
  }
}

void JournalIndexBuilder::stopAll() {
  for (const std::unique_ptr<Feed>& feed : feeds_) feed->pieces.stop();
}

void JournalIndexBuilder::join() {
  for (const std::unique_ptr<Feed>& feed : feeds_)
    if (feed->thread.joinable()) feed->thread.join();
}

}  // namespace zemlo
