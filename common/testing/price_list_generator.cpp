/*
 * Makes price lists and stock files whose line i describes the same entry, because both build it
 * with generatedEntry from a generator seeded alike. Each entry takes its two draws in a fixed
 * order, so a longer file of the same seed begins with the lines of a shorter one.
 */
#include "common/testing/price_list_generator.h"

#include <cstdio>
#include <random>

#include "common/datafiles/price_list.h"
#include "common/datafiles/stock_file.h"

namespace zemlo {

std::string generatedCode(size_t i) {
  char code[16];
  // Entry 123456 gives B23456; after Z99999 the codes start again at A00000.
  std::snprintf(code, sizeof code, "%c%05zu", static_cast<char>('A' + (i / 100000) % 26), i % 100000);
  return code;
}

namespace {

PriceListEntry generatedEntry(size_t i, std::mt19937& random) {
  PriceListEntry e;
  e.kind = i % 20 == 19 ? '$' : ' ';
  e.code = generatedCode(i);
  e.description = "Article " + std::to_string(i);
  e.description.resize(26, ' ');
  int64_t cents = std::uniform_int_distribution<int64_t>(1, 999999)(random);
  // Whole cents, rounded down: 999 gives 599, and 1 gives 0.
  e.wholesalePrice = Amount::fromCents(cents * 6 / 10);
  e.salePrice = Amount::fromCents(cents);
  e.minMaxStock = std::uniform_int_distribution<int64_t>(0, 9999)(random);
  return e;
}

}  // namespace

std::string generatePriceList(size_t lines, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  bytes.reserve(lines * 64);
  for (size_t i = 0; i < lines; ++i) bytes += formatPriceListLine(generatedEntry(i, random)) + "\r\n";
  return bytes;
}

std::string generateStockFile(size_t lines, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes;
  bytes.reserve(lines * 69);
  for (size_t i = 0; i < lines; ++i) {
    PriceListEntry e = generatedEntry(i, random);
    // Runs from -50 to 449 by index; a random draw here would put the prices out of step with the
    // price list's.
    int64_t stock = static_cast<int64_t>(i % 500) - 50;
    bytes += formatStockRecordLine(e.kind, e.code, e.minMaxStock, stock, e.wholesalePrice, e.salePrice) + "\r\n";
  }
  return bytes;
}

}  // namespace zemlo
