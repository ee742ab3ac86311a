#include "price_code_table.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

namespace zemlo {

namespace {
// From this size on a table takes its memory in huge pages: a million codes
// then take sixteen page faults instead of eight thousand, and the random
// probes miss the address cache far less.
constexpr size_t kHugePageTable = size_t(4) << 20;
}  // namespace

PriceCodeTable::Slots::Slots(size_t bytes) : bytes_(bytes) {
  // Zeroed memory either way: the system hands out zero pages as they are
  // first touched, so a large table costs little until it fills.
  if (bytes >= kHugePageTable) {
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    ::madvise(memory, bytes, MADV_HUGEPAGE);
    slots_ = static_cast<Slot*>(memory);
    // A million codes take tens of milliseconds of page faults, which the
    // inserts would otherwise meet one by one. Without the thread, or on an
    // older system, the inserts take them as before.
    try {
      populating_ = std::thread([memory, bytes] { ::madvise(memory, bytes, MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
    }
  } else {
    slots_ = static_cast<Slot*>(std::calloc(1, bytes));
    if (!slots_) throw std::bad_alloc();
  }
}

void PriceCodeTable::Slots::release() {
  if (!slots_) return;
  if (populating_.joinable()) populating_.join();
  if (bytes_ >= kHugePageTable) {
    ::munmap(slots_, bytes_);
  } else {
    std::free(slots_);
  }
  slots_ = nullptr;
  bytes_ = 0;
}

size_t PriceCodeTable::slotOf(uint64_t stored) const {
  return static_cast<size_t>((stored * 0x9E3779B97F4A7C15ull) >> shift_);
}

void PriceCodeTable::reserve(size_t codes) {
  size_t capacity = 16;
  while (capacity * 3 < codes * 4) capacity *= 2;
  if (capacity > capacity_) rehash(capacity);
}

void PriceCodeTable::rehash(size_t capacity) {
  Slots old(capacity * sizeof(Slot));
  old.swap(slots_);
  const size_t oldCapacity = capacity_;
  capacity_ = capacity;
  shift_ = 64;
  for (size_t c = capacity; c > 1; c /= 2) --shift_;
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (old[i].stored != kEmpty) place(old[i]);
  }
}

void PriceCodeTable::place(const Slot& slot) {
  const size_t mask = capacity_ - 1;
  size_t i = slotOf(slot.stored);
  while (slots_[i].stored != kEmpty) i = (i + 1) & mask;
  slots_[i] = slot;
}

void PriceCodeTable::insertFirst(uint64_t key, uint64_t offset) {
  if ((size_ + 1) * 4 > capacity_ * 3) rehash(capacity_ == 0 ? 16 : capacity_ * 2);
  const uint64_t stored = key + 1;
  const size_t mask = capacity_ - 1;
  for (size_t i = slotOf(stored);; i = (i + 1) & mask) {
    if (slots_[i].stored == stored) return;
    if (slots_[i].stored == kEmpty) {
      slots_[i] = Slot{stored, offset};
      ++size_;
      return;
    }
  }
}

void PriceCodeTable::insertFirst(const Item* items, size_t count) {
  reserve(size_ + count);
  for (size_t i = 0; i < count; ++i) __builtin_prefetch(&slots_[slotOf(items[i].key + 1)]);
  for (size_t i = 0; i < count; ++i) insertFirst(items[i].key, items[i].offset);
}

std::optional<uint64_t> PriceCodeTable::find(uint64_t key) const {
  if (capacity_ == 0) return std::nullopt;
  const uint64_t stored = key + 1;
  const size_t mask = capacity_ - 1;
  for (size_t i = slotOf(stored);; i = (i + 1) & mask) {
    if (slots_[i].stored == stored) return slots_[i].offset;
    if (slots_[i].stored == kEmpty) return std::nullopt;
  }
}

void PriceCodeTable::clear() {
  slots_ = Slots();
  capacity_ = 0;
  size_ = 0;
  shift_ = 64;
}

}  // namespace zemlo
