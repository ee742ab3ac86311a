// PriceCodeTable: where in the working price list the first line of each
// code starts.
//
// An open-addressing hash table (linear probing) of 16 bytes a code: the code packed into
// 64 bits and the byte offset of its line. It holds no entry itself; the
// line is read again from the file when the code is looked up.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace zemlo {

class PriceCodeTable {
 public:
  // The key of a code of up to 6 bytes; nothing for a longer one, which no
  // line of the list can hold.
  static std::optional<uint64_t> keyOf(std::string_view code) {
    if (code.size() > 6) return std::nullopt;
    // The length goes into the top byte, so "A" and "A\0" differ.
    uint64_t key = uint64_t(code.size()) << 56;
    if (code.size() == 6) {
      // Two loads combined in registers; the byte order does not matter,
      // only that it is always the same.
      uint32_t low = 0;
      uint16_t high = 0;
      std::memcpy(&low, code.data(), 4);
      std::memcpy(&high, code.data() + 4, 2);
      return key | low | uint64_t(high) << 32;
    }
    for (size_t i = 0; i < code.size(); ++i) key |= uint64_t(static_cast<unsigned char>(code[i])) << (8 * i);
    return key;
  }

  // Makes room for this many codes without growing.
  void reserve(size_t codes);
  struct Item {
    uint64_t key;
    uint64_t offset;
  };
  // Records the offset unless the key is held already: the first line wins.
  void insertFirst(uint64_t key, uint64_t offset);
  // insertFirst for each item in order. The slots of all are fetched from
  // memory at once, which makes a long run of inserts several times faster.
  void insertFirst(const Item* items, size_t count);
  std::optional<uint64_t> find(uint64_t key) const;
  size_t size() const { return size_; }
  void clear();

 private:
  // A slot holds the key plus one, so that a zeroed slot is an empty one
  // (keys stay below 2 to the 59th).
  struct Slot {
    uint64_t stored;
    uint64_t offset;
  };
  // The slots' memory, zeroed.
  class Slots {
   public:
    Slots() = default;
    explicit Slots(size_t bytes);
    ~Slots() { release(); }
    Slots(const Slots&) = delete;
    Slots& operator=(Slots&& other) noexcept {
      swap(other);
      other.release();
      return *this;
    }
    void swap(Slots& other) noexcept {
      std::swap(slots_, other.slots_);
      std::swap(bytes_, other.bytes_);
      std::swap(populating_, other.populating_);
    }
    Slot& operator[](size_t i) { return slots_[i]; }
    const Slot& operator[](size_t i) const { return slots_[i]; }

   private:
    void release();
    Slot* slots_ = nullptr;
    size_t bytes_ = 0;
    // Takes the page faults of a large table ahead of the inserts, on a
    // thread of its own; joined before the memory goes.
    std::thread populating_;
  };
  static constexpr uint64_t kEmpty = 0;

  size_t slotOf(uint64_t stored) const;
  void rehash(size_t capacity);
  void place(const Slot& slot);

  Slots slots_;
  size_t capacity_ = 0;  // a power of two, or 0
  size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace zemlo
