// CodeTable: a flat hash table keyed by an article code.
//
// Codes are at most six bytes, so a code and its length fit in one 64-bit
// key and the table holds no string per entry. The values stand densely in
// insertion order; the open-addressed slots hold their positions and a tag
// of each key's hash, so that a probe passes a slot of another key without
// reading its value (a value of a million is mostly out of the cache), and
// growing the table moves eight bytes per code. Made for a million codes
// read from a file once.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace zemlo {

// The bytes of a code of up to six characters and its length as one
// number; two codes have the same key iff their texts are equal. Longer
// texts are cut to six bytes (no reader passes more).
inline uint64_t codeKey(std::string_view code) {
  uint64_t key = 0;
  const size_t length = code.size() < 6 ? code.size() : 6;
  std::memcpy(&key, code.data(), length);
  return key | (uint64_t(length) << 56);
}

template <typename Value>
class CodeTable {
 public:
  // Makes room for about that many codes without growing. The room is
  // taken here and first written by the first insertion, so a table
  // filled on a thread of its own has its memory paged in there.
  void reserve(size_t codes) {
    values_.reserve(codes);
    if (!isFull(codes)) return;
    if (!slots_.empty()) return rehash(codes * 4 / 3 + 1);
    reservedSlots_ = slotCountFor(codes * 4 / 3 + 1);
    slots_.reserve(reservedSlots_);
  }

  // The value of the key, a default one inserted when the key is new.
  Value& operator[](uint64_t key) {
    bool added;
    return findOrAdd(key, added);
  }
  // As operator[], with added set to whether the key was new.
  Value& findOrAdd(uint64_t key, bool& added) {
    added = false;
    if (isFull(values_.size() + 1)) rehash(std::max(slots_.size() * 2, reservedSlots_));
    const uint64_t tag = tagOf(key);
    size_t slot = firstSlot(key);
    for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
      if ((slots_[slot] & kTagBits) != tag) continue;
      std::pair<uint64_t, Value>& entry = values_[positionIn(slots_[slot])];
      if (entry.first == key) return entry.second;
    }
    values_.emplace_back(key, Value());
    slots_[slot] = tag | values_.size();
    added = true;
    return values_.back().second;
  }

  // Starts loading the key's first slot into the cache, for a lookup a
  // little later: a reader parses the line meanwhile.
  void prefetch(uint64_t key) const {
    if (slots_.empty()) return;
    const uint64_t* slot = &slots_[firstSlot(key)];
#if defined(__x86_64__)
    // GCC 12 at -O2 leaves out a __builtin_prefetch of this address (with
    // the hash it comes from); the instruction written out stays.
    asm volatile("prefetcht0 %0" : : "m"(*slot));
#else
    __builtin_prefetch(slot);
#endif
  }

  // The value of the key, or nullptr when the key was never inserted.
  const Value* find(uint64_t key) const {
    const size_t at = positionOf(key);
    return at < values_.size() ? &values_[at].second : nullptr;
  }

  // As find, trying first the code inserted at position (then moved past
  // the code found): a file looked up in the order its codes were
  // inserted finds each next to the last, without a jump through the slots.
  const Value* findNear(uint64_t key, size_t& position) const {
    if (position >= values_.size() || values_[position].first != key) position = positionOf(key);
    return position < values_.size() ? &values_[position++].second : nullptr;
  }

  size_t size() const { return values_.size(); }

 private:
  static constexpr uint64_t kTagBits = ~uint64_t(0) << 32;

  // Slots for codes fill to three quarters: a probe that passes other
  // keys by their tags stays short and in one or two cache lines.
  bool isFull(size_t codes) const { return codes * 4 > slots_.size() * 3; }

  static uint64_t mixed(uint64_t key) { return key ^ (key >> 29); }
  // The top bits of a multiplicative hash, which depend on every byte of
  // the code (codes mostly differ in their last characters).
  size_t firstSlot(uint64_t key) const { return size_t((mixed(key) * 0x9E3779B97F4A7C15ull) >> shift_); }
  // A second hash of the key in the high half of a slot; keys with the
  // same first slot mostly differ in it.
  static uint64_t tagOf(uint64_t key) { return ((mixed(key) * 0xC2B2AE3D27D4EB4Full) >> 32) << 32; }
  static size_t positionIn(uint64_t slot) { return size_t(uint32_t(slot)) - 1; }

  // The key's position in values_, or past their end when it is absent.
  size_t positionOf(uint64_t key) const {
    if (slots_.empty()) return values_.size();
    const uint64_t tag = tagOf(key);
    for (size_t slot = firstSlot(key); slots_[slot] != 0; slot = (slot + 1) & mask_) {
      if ((slots_[slot] & kTagBits) == tag && values_[positionIn(slots_[slot])].first == key)
        return positionIn(slots_[slot]);
    }
    return values_.size();
  }

  static size_t slotCountFor(size_t atLeast) {
    size_t count = 16;
    while (count < atLeast) count *= 2;
    return count;
  }

  void rehash(size_t atLeast) {
    const size_t count = slotCountFor(atLeast);
    slots_.assign(count, 0);
    mask_ = count - 1;
    shift_ = 64 - std::countr_zero(count);
    for (size_t i = 0; i < values_.size(); ++i) {
      size_t slot = firstSlot(values_[i].first);
      while (slots_[slot] != 0) slot = (slot + 1) & mask_;
      slots_[slot] = tagOf(values_[i].first) | (i + 1);
    }
  }

  std::vector<std::pair<uint64_t, Value>> values_;
  // Per slot the key's tag and its 1-based position in values_, 0 for a free slot.
  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t reservedSlots_ = 0;  // the slots reserved before the first insertion
};

}  // namespace zemlo
