// The outcome of a price list lookup for the targets that compare two ways
// of looking up: the entry found (or none), or the line of the runtime
// error that stopped the lookup.
#pragma once

#include <optional>

#include "common/datafiles/price_list.h"
#include "fuzz/fuzz_harness.h"

namespace zemlo::fuzz {

struct LookupOutcome {
  std::optional<PriceListEntry> entry;
  long errorLine = 0;

  bool operator==(const LookupOutcome& o) const {
    if (errorLine != o.errorLine || entry.has_value() != o.entry.has_value()) return false;
    if (!entry) return true;
    const PriceListEntry &x = *entry, &y = *o.entry;
    return x.kind == y.kind && x.code == y.code && x.description == y.description &&
           x.wholesalePrice == y.wholesalePrice && x.salePrice == y.salePrice && x.minMaxStock == y.minMaxStock &&
           x.stock == y.stock;
  }
};

// Runs the lookup; a bad number (106) with its line is an outcome too.
template <typename Lookup>
LookupOutcome lookupOutcome(Lookup&& lookup, std::string_view file) {
  LookupOutcome outcome;
  try {
    outcome.entry = lookup();
  } catch (const RuntimeError& error) {
    requireExpected(error, {RuntimeError::kBadNumber}, {file});
    outcome.errorLine = error.line();
  }
  return outcome;
}

}  // namespace zemlo::fuzz
