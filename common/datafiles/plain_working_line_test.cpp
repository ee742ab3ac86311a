// The one-pass check of a price list line's numbers against the general
// reader, on the recorded line with each byte of its number columns
// changed in turn: the quick path must never take a line the reader would
// stop at, nor refuse one it reads.
#include "plain_working_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/base/runtime_error.h"
#include "data_reader.h"

namespace zemlo {
namespace {

constexpr size_t kNumbersFrom = 34;

// How the general reader takes the numbers after the text columns.
PriceListNumbers asTheReaderReads(std::string_view text) {
  DataReader reader(text.substr(kNumbersFrom), kPriceListFile);
  int numbers = 0;
  for (; numbers < 4 && reader.tokenAhead(); ++numbers) {
    try {
      if (numbers < 2) {
        reader.readAmount();
      } else {
        reader.readInteger();
      }
    } catch (const RuntimeError&) {
      return PriceListNumbers::kBad;
    }
  }
  if (numbers >= 3) return PriceListNumbers::kReadable;
  if (numbers > 0 || text.find_first_not_of(std::string_view(" \t", 2)) != std::string_view::npos) {
    return PriceListNumbers::kBad;
  }
  return PriceListNumbers::kBlank;
}

TEST(PlainWorkingLineTest, NumbersOfEveryChangedRecordedLineReadAsTheReaderReadsThem) {
  const std::string recorded = " SOAP01 Olive soap                       1.20    -102.95    10";
  ASSERT_EQ(recorded.size(), 62u);
  ASSERT_EQ(priceListNumbers(recorded), PriceListNumbers::kReadable);
  const std::string replacements(" \t-+.09AE", 9);
  for (size_t at = kNumbersFrom - 1; at < recorded.size(); ++at) {
    for (char c : replacements) {
      std::string text = recorded;
      text[at] = c;
      EXPECT_EQ(priceListNumbers(text), asTheReaderReads(text)) << "'" << text << "'";
      // Two bytes changed: a number split or run into its neighbour.
      for (size_t next = at + 1; next < recorded.size(); ++next) {
        std::string twice = text;
        twice[next] = c == ' ' ? '7' : ' ';
        EXPECT_EQ(priceListNumbers(twice), asTheReaderReads(twice)) << "'" << twice << "'";
      }
    }
  }
}

}  // namespace
}  // namespace zemlo
