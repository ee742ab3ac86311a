// ShopSettings: the contents of SHOPDATA.EVC, the shop's whole configuration.
//
// The file has 38 CR LF lines: five salespeople, the drawer port, line 7 with
// the currency sign, rounding code and seven numbers, eighteen docket lines
// and thirteen docket words. Character 255 is the blank filler of unset
// names, docket lines and word padding.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "amount.h"

namespace zemlo {

inline constexpr char kBlankFiller = '\xFF';
inline constexpr const char* kShopSettingsFile = "SHOPDATA.EVC";
inline constexpr const char* kShopSettingsBackupFile = "SHOPDATA.OLD";

// Indexes (0-based) into ShopSettings::docketLines.
enum DocketLineIndex {
  kShopNameLine, kShopNameRelease, kAddressLine, kAddressRelease, kPhoneLine, kPhoneRelease,
  kArticleCode, kArticleRelease, kPaidWithCode, kPaidWithRelease, kServedByCode,
  kServedByRelease, kThankYouLine, kThankYouRelease, kBottomNameLine, kBottomNameRelease,
  kCallAgainLine, kCallAgainRelease, kDocketLineCount
};

// Indexes (0-based) into ShopSettings::words, with their field widths.
enum DocketWordIndex {
  kWordTotal, kWordSubtotal, kWordTax, kWordRounding, kWordCashPaid, kWordChange,
  kWordCreditTender, kWordChequeTender, kWordCashTender, kWordCreditRefund,
  kWordChequeRefund, kWordCashRefund, kWordServedBy, kDocketWordCount
};
inline constexpr std::array<int, kDocketWordCount> kDocketWordWidths = {8, 11, 6, 11, 14, 14, 14,
                                                                        14, 14, 14, 14, 14, 10};

struct ShopSettings {
  std::array<char, 5> salespersonCode{};
  std::array<std::string, 5> salespersonName{};
  std::string drawerPort;      // "SERIAL0", "SERIAL1" or "SERIAL2"
  std::string drawerLineRest;  // carried over by setup, ignored elsewhere
  std::string currencySign;    // 2 characters
  char roundingCode = 0;       // 'R' rounds totals
  int docketWidth = 0;         // 16-bit in the file: 34 to 40
  int pushOutLines = 0;
  int lowStockFactor = 0;      // 0 switches stock keeping off
  Amount taxRate, lowDiscount, mediumDiscount, highDiscount;  // percent
  std::array<std::string, kDocketLineCount> docketLines{};
  std::array<std::string, kDocketWordCount> words{};
  std::string line7Rest;       // setup: up to 60 characters after line 7's last number

  bool rounds() const { return roundingCode == 'R'; }
  bool wideDocket() const { return docketWidth > 39; }
};

// The values setup starts from when SHOPDATA.EVC does not exist.
ShopSettings defaultShopSettings();

}  // namespace zemlo
