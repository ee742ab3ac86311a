/*
 * Cuts the bytes into pieces and queues them for one worker thread, which adds them to the index
 * and returns the strings for reuse.
 */
#include "journal_index_builder.h"

#include <utility>

namespace zemlo {

// thread_ is declared last, so the queue, mutex and index exist before takePieces uses them.
JournalIndexBuilder::JournalIndexBuilder() : thread_([this] { takePieces(); }) {}

JournalIndexBuilder::~JournalIndexBuilder() {
  pieces_.stop();
  join();
}

void JournalIndexBuilder::add(std::string_view bytes) {
  // 150000 bytes go as pieces of 65536, 65536 and 18928.
  for (size_t at = 0; at < bytes.size(); at += kPieceBytes) {
    std::string piece = sparePiece();
    piece.assign(bytes.substr(at, kPieceBytes));
    if (!pieces_.push(std::move(piece))) return;  // the thread has stopped on an error
  }
}

JournalCodeIndex JournalIndexBuilder::finish() {
  pieces_.close();
  // No lock guards index_ and error_, so they may be read only after the join.
  join();
  if (error_) std::rethrow_exception(error_);
  index_.finish();
  return std::move(index_);
}

void JournalIndexBuilder::takePieces() {
  try {
    while (std::optional<std::string> piece = pieces_.pop()) {
      index_.add(*piece);
      giveBack(std::move(*piece));
    }
  } catch (...) {
    error_ = std::current_exception();
    pieces_.stop();
  }
}

std::string JournalIndexBuilder::sparePiece() {
  std::lock_guard lock(spareMutex_);
  if (spare_.empty()) return {};
  std::string piece = std::move(spare_.back());
  spare_.pop_back();
  return piece;
}

void JournalIndexBuilder::giveBack(std::string piece) {
  std::lock_guard lock(spareMutex_);
  spare_.push_back(std::move(piece));
}

void JournalIndexBuilder::join() {
  // After finish has joined, the destructor's call does nothing.
  if (thread_.joinable()) thread_.join();
}

}  // namespace zemlo
