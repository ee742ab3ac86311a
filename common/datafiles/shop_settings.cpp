#include "shop_settings.h"

#include "atomic_file.h"
#include "data_file_read.h"
#include "data_reader.h"
#include "data_writer.h"

namespace zemlo {
namespace {

constexpr size_t kNameWidth = 9;
constexpr size_t kPortWidth = 7;
constexpr size_t kDrawerRestWidth = 70;
constexpr size_t kLine7RestWidth = 60;
constexpr size_t kDocketLineWidth = 255;

void readSalespeople(DataReader& r, ShopSettings& s) {
  for (size_t i = 0; i < s.salespersonCode.size() && !r.atEnd(); ++i) {
    s.salespersonCode[i] = r.readChar();
    s.salespersonName[i] = r.readText(kNameWidth);
    r.skipLine();
  }
}

void readDrawerLine(DataReader& r, ShopSettings& s, SettingsExtent extent) {
  if (r.atEnd()) return;
  s.drawerPort = r.readText(kPortWidth);
  if (extent == SettingsExtent::kSetup) s.drawerLineRest = r.readText(kDrawerRestWidth);
  r.skipLine();
}

// Returns true iff the file still held the low discount, the last number
// that finalize takes: data that ends inside the line leaves every number
// after the cut at 0.
bool readLine7(DataReader& r, ShopSettings& s, SettingsExtent extent) {
  if (r.atEnd()) return false;
  s.currencySign = r.readText(2);
  r.readChar();  // the separator
  s.roundingCode = r.readChar();
  s.docketWidth = r.readInt16();
  s.pushOutLines = r.readInt16();
  s.lowStockFactor = r.readInt16();
  s.taxRate = r.readAmount();
  const bool lowDiscountFound = r.tokenAhead();
  s.lowDiscount = r.readAmount();
  if (extent != SettingsExtent::kFinalize) {
    s.mediumDiscount = r.readAmount();
    s.highDiscount = r.readAmount();
  }
  if (extent == SettingsExtent::kSetup) s.line7Rest = r.readText(kLine7RestWidth);
  r.skipLine();
  return lowDiscountFound;
}

// Returns true iff the last word, the set's final line, was reached.
bool readDocket(DataReader& r, ShopSettings& s) {
  for (size_t i = 0; i < s.docketLines.size() && !r.atEnd(); ++i) {
    s.docketLines[i] = r.readText(kDocketLineWidth);
    r.skipLine();
  }
  for (size_t i = 0; i < s.words.size(); ++i) {
    if (r.atEnd()) return false;
    s.words[i] = r.readText(static_cast<size_t>(kDocketWordWidths[i]));
    r.skipLine();
  }
  return true;
}

// Reads one set of lines into s; fields past the end of the file keep
// their values. Returns true iff the extent was read to its last field:
// the file ended nowhere before it. Fields are read in file order, so the
// last one being there means every one before it was.
bool readSet(DataReader& r, ShopSettings& s, SettingsExtent extent) {
  readSalespeople(r, s);
  readDrawerLine(r, s, extent);
  const bool line7Whole = readLine7(r, s, extent);
  if (extent == SettingsExtent::kFinalize) return line7Whole;
  return readDocket(r, s);
}

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Line 7's sign, rounding code and seven numbers, single-spaced.
void writeLine7(DataWriter& w, const ShopSettings& s, std::string_view sign) {
  w.text(sign).character(' ').character(s.roundingCode);
  for (int n : {s.docketWidth, s.pushOutLines, s.lowStockFactor}) w.character(' ').integer(n);
  for (Amount a : {s.taxRate, s.lowDiscount, s.mediumDiscount, s.highDiscount}) {
    w.character(' ').amount(a, 2);
  }
}

// The 38 lines; names, sign and words padded when pad is true, else as read.
std::string formatSet(const ShopSettings& s, bool pad) {
  DataWriter w;
  for (size_t i = 0; i < s.salespersonCode.size(); ++i) {
    w.character(s.salespersonCode[i]);
    w.text(pad ? padded(s.salespersonName[i], kNameWidth) : s.salespersonName[i]).endLine();
  }
  w.text(s.drawerPort).text(s.drawerLineRest).endLine();
  writeLine7(w, s, pad ? padded(s.currencySign, 2) : s.currencySign);
  if (!pad) w.character(' ').text(s.line7Rest);
  w.endLine();
  for (const std::string& line : s.docketLines) w.text(line).endLine();
  for (size_t i = 0; i < s.words.size(); ++i) {
    w.text(s.words[i]);
    int fill = kDocketWordWidths[i] - static_cast<int>(s.words[i].size()) + 1;
    if (pad) w.repeat(kBlankFiller, fill < 1 ? 1 : fill);
    w.endLine();
  }
  return w.take();
}

}  // namespace

ShopSettings defaultShopSettings() {
  ShopSettings s;
  s.salespersonCode.fill(kBlankFiller);
  s.salespersonName.fill(std::string(1, kBlankFiller));
  s.currencySign.assign(1, '$');  // assign(1, c): GCC 12 warns falsely on = "$"
  s.roundingCode = 'N';
  s.docketWidth = 40;
  s.docketLines.fill(std::string(1, kBlankFiller));
  constexpr std::array<int, kDocketWordCount> kDefaultWidths = {8, 11, 6, 11, 12, 12, 12,
                                                                12, 12, 12, 12, 12, 10};
  for (size_t i = 0; i < s.words.size(); ++i) s.words[i] = std::string(kDefaultWidths[i], ' ');
  return s;
}

ShopSettings parseShopSettings(std::string_view bytes, SettingsExtent extent,
                               const std::string& fileName, bool* complete) {
  DataReader reader(bytes, fileName);
  ShopSettings settings;
  bool whole = readSet(reader, settings, extent);
  // Setup reads set after set; only a complete later set replaces the one
  // before, so trailing blank lines or a cut-off copy cannot wipe it.
  while (extent == SettingsExtent::kSetup && !reader.atEnd()) {
    ShopSettings next;
    if (readSet(reader, next, extent)) {
      settings = std::move(next);
      whole = true;
    }
  }
  if (complete) *complete = whole;
  return settings;
}

std::optional<ShopSettings> readShopSettings(SettingsExtent extent, const std::filesystem::path& dir,
                                             bool* complete) {
  std::optional<std::string> bytes = readDataFile(dir / kShopSettingsFile);
  if (!bytes) return std::nullopt;
  return parseShopSettings(*bytes, extent, kShopSettingsFile, complete);
}

std::string formatShopSettings(const ShopSettings& settings) { return formatSet(settings, true); }

std::string formatShopSettingsBackup(const ShopSettings& settings) { return formatSet(settings, false); }

void writeShopSettings(const ShopSettings& settings, const std::filesystem::path& dir) {
  writeFileAtomically(dir / kShopSettingsFile, formatShopSettings(settings));
}

void writeShopSettingsBackup(const ShopSettings& settings, const std::filesystem::path& dir) {
  writeFileAtomically(dir / kShopSettingsBackupFile, formatShopSettingsBackup(settings));
}

}  // namespace zemlo
