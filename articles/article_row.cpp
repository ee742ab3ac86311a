#include "article_row.h"

#include <algorithm>
#include <cctype>

#include "common/base/cp437.h"
#include "common/datafiles/stock_file.h"

namespace zemlo {

namespace {

// What the columns of the two files hold with a blank before each number,
// so that every reader still finds the numbers apart: a price list price
// in 10 columns, a stock line's wholesale price in 7 (kStockWholesaleLimit)
// and its stock in 8.
// Prices are never negative (a negative price would sell at a refund, as
// RECORD refuses it too); a stock is, where more was sold than came in.
constexpr Amount kSalePriceLimit = Amount::fromCents(999'999'999);
constexpr int64_t kMinMaxLimit = 9999;
constexpr int64_t kStockLimit = 99'999'999;
constexpr int64_t kStockFloor = -9'999'999;

bool isControl(unsigned char c) { return c < 32 || c == 127; }

bool isDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view withoutMinus(std::string_view text) { return text.starts_with('-') ? text.substr(1) : text; }

// An optional minus, digits, and a point with up to 2 decimals: "12", "0.6", ".99".
bool isPriceText(std::string_view text) {
  text = withoutMinus(text);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  return isDigits(whole) && isDigits(decimals) && decimals.size() <= 2 && !(whole.empty() && decimals.empty());
}

// An optional minus and 1 to 18 digits, which a 64-bit count holds.
bool isWholeText(std::string_view text) {
  text = withoutMinus(text);
  return !text.empty() && text.size() <= 18 && isDigits(text);
}

// The field in code page 437 without the blanks at its end (the files fill
// a text with blanks to its width anyway), or nothing with the reason.
std::optional<std::string> tillText(std::string_view field, std::string_view name, std::string& reason) {
  if (std::any_of(field.begin(), field.end(), [](char c) { return isControl(c); })) {
    reason = std::string(name) + " holds a control character";
    return std::nullopt;
  }
  std::string text = utf8ToCp437(field);
  // A character without a code page 437 form comes back as something else.
  if (cp437ToUtf8(text) != field) {
    reason = std::string(name) + " holds a character the till cannot show";
    return std::nullopt;
  }
  // Characters such as U+263A stand for control codes in code page 437.
  if (std::any_of(text.begin(), text.end(), [](char c) { return isControl(c); })) {
    reason = std::string(name) + " holds a character that stands for a control code";
    return std::nullopt;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<std::string> codeOf(std::string_view field, std::string& reason) {
  std::optional<std::string> code = tillText(field, "the code", reason);
  if (!code) return std::nullopt;
  if (code->empty() || code->size() > kCodeWidth) {
    reason = "the code must have 1 to 6 characters";
    return std::nullopt;
  }
  for (char& c : *code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  code->resize(kCodeWidth, ' ');
  return code;
}

std::optional<std::string> descriptionOf(std::string_view field, std::string& reason) {
  std::optional<std::string> text = tillText(field, "the description", reason);
  if (!text) return std::nullopt;
  if (text->size() > kDescriptionWidth) {
    reason = "the description has more than 26 characters";
    return std::nullopt;
  }
  text->resize(kDescriptionWidth, ' ');
  return text;
}

std::optional<Amount> priceOf(const std::string& field, std::string_view name, Amount floor, Amount limit,
                              std::string& reason) {
  std::optional<Amount> price;
  if (isPriceText(field)) price = Amount::parse(field);
  if (!price) {
    reason = "the " + std::string(name) + " \"" + field + "\" is not a price with at most 2 decimals";
  } else if (*price < floor || *price > limit) {
    reason = "the " + std::string(name) + " " + price->toFixed(2) + " does not fit its column (" +
             floor.toFixed(2) + " to " + limit.toFixed(2) + ")";
    price.reset();
  }
  return price;
}

std::optional<int64_t> numberOf(const std::string& field, std::string_view name, int64_t floor, int64_t limit,
                                std::string& reason) {
  if (!isWholeText(field)) {
    reason = "the " + std::string(name) + " \"" + field + "\" is not a whole number";
    return std::nullopt;
  }
  const int64_t value = std::stoll(field);
  if (value < floor || value > limit) {
    reason = "the " + std::string(name) + " " + field + " does not fit its column (" + std::to_string(floor) +
             " to " + std::to_string(limit) + ")";
    return std::nullopt;
  }
  return value;
}

std::optional<char> kindOf(std::string field, std::string& reason) {
  for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (field == "article") return ' ';
  if (field == "expense") return '$';
  reason = "the type must be article or expense";
  return std::nullopt;
}

}  // namespace

RowCheck checkArticleRow(const std::vector<std::string>& fields) {
  RowCheck check;
  if (fields.size() != kArticleColumns.size()) {
    check.reason = "7 fields expected, found " + std::to_string(fields.size());
    return check;
  }
  std::string& reason = check.reason;
  const auto kind = kindOf(fields[0], reason);
  if (!kind) return check;
  const auto code = codeOf(fields[1], reason);
  if (!code) return check;
  const auto description = descriptionOf(fields[2], reason);
  if (!description) return check;
  const auto wholesale = priceOf(fields[3], "wholesale price", Amount(), kStockWholesaleLimit, reason);
  if (!wholesale) return check;
  const auto sale = priceOf(fields[4], "sale price", Amount(), kSalePriceLimit, reason);
  if (!sale) return check;
  const auto minMax = numberOf(fields[5], "min/max stock number", 0, kMinMaxLimit, reason);
  if (!minMax) return check;
  const auto stock = numberOf(fields[6], "stock", kStockFloor, kStockLimit, reason);
  if (!stock) return check;
  check.row = ArticleRow{PriceListEntry{*kind, *code, *description, *wholesale, *sale, *minMax, 0}, *stock};
  return check;
}

}  // namespace zemlo
