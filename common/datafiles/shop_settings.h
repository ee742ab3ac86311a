// ShopSettings: the contents of SHOPDATA.EVC, the shop's whole configuration.
//
// The file has 38 CR LF lines: five salespeople, the drawer port, line 7 with
// the currency sign, rounding code and seven numbers, eighteen docket lines
// and thirteen docket words. Character 255 is the blank filler of unset
// names, docket lines and word padding.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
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

// How much of the file a program reads.
enum class SettingsExtent {
  kRegister,  // all 38 lines of the first set
  kFinalize,  // lines 1 to 7: the sign, the rounding code and the first five numbers
  kSetup,     // every complete set, the last one winning; keeps the rests of lines 6 and 7
};

// Reads settings from the bytes of a settings file. Data that ends early
// (the bytes' end or an end-of-file mark) leaves every later field empty,
// an empty file giving empty texts and zero characters and numbers. When
// complete is given, it is set to whether the bytes held the extent to its
// last field: all 38 lines, or lines 1 to 7 with finalize's five numbers;
// the last line may lack its line end. For setup it tells whether the set
// kept was read whole. Throws RuntimeError(106) naming fileName and the
// line when a number field holds no number or an integer outside -32768
// to 32767.
ShopSettings parseShopSettings(std::string_view bytes, SettingsExtent extent,
                               const std::string& fileName = kShopSettingsFile,
                               bool* complete = nullptr);

// Reads SHOPDATA.EVC in dir. Returns nothing when the file is missing; one
// that is there but cannot be read throws its read error (data_file_read.h),
// so that no program takes it for missing and starts from new settings. A
// malformed file throws as parseShopSettings does, and complete is set as
// there.
std::optional<ShopSettings> readShopSettings(SettingsExtent extent,
                                             const std::filesystem::path& dir = ".",
                                             bool* complete = nullptr);

// The 38 lines as setup saves them: names padded to 9, the sign to 2,
// line 7 without line7Rest, every word followed by its 255 padding.
std::string formatShopSettings(const ShopSettings& settings);
// The 38 lines of the backup: every text exactly as read, line 7 ending
// with one space and line7Rest.
std::string formatShopSettingsBackup(const ShopSettings& settings);

// Setup's save: replaces SHOPDATA.EVC in dir (temporary file, sync,
// rename). Throws RuntimeError(101) when the write fails.
void writeShopSettings(const ShopSettings& settings, const std::filesystem::path& dir = ".");
// Setup's backup of the settings just read: replaces SHOPDATA.OLD in dir.
void writeShopSettingsBackup(const ShopSettings& settings, const std::filesystem::path& dir = ".");

}  // namespace zemlo
