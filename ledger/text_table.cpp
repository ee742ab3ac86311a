/*
 * Lays out a table in two passes: the first finds each column's width over header and cells, the
 * second prints every line with those widths. The headers decide how many columns there are: cells
 * beyond them are dropped, and short rows are filled with blanks.
 */
#include "text_table.h"

#include <algorithm>

namespace zemlo {
namespace {

// Columns are measured in characters: UTF-8 continuation bytes take none.
size_t displayWidth(const std::string& text) {
  return std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string padded(const std::string& text, size_t width, bool right) {
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
  const std::string fill(width - std::min(width, displayWidth(text)), ' ');
  return right ? fill + text : text + fill;
}

std::string formatRow(const std::vector<std::string>& cells, const std::vector<size_t>& widths,
                      const std::vector<bool>& right) {
  std::string line;
  for (size_t c = 0; c < widths.size(); ++c) {
    if (c > 0) line += "  ";
    line += padded(c < cells.size() ? cells[c] : "", widths[c], c < right.size() && right[c]);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

}  // namespace

std::string formatTable(const TextTable& table) {
  std::vector<size_t> widths(table.headers.size());
  for (size_t c = 0; c < widths.size(); ++c) {
    widths[c] = displayWidth(table.headers[c]);
    for (const auto& row : table.rows)
      if (c < row.size()) widths[c] = std::max(widths[c], displayWidth(row[c]));
  }
  std::string text = table.title + "\n";
  text += formatRow(table.headers, widths, table.rightAligned);
  size_t total = 0;
  for (size_t w : widths) total += w;
  // Two dashes for each gap between columns: widths 5 and 3 give 10.
  text += std::string(total + 2 * (widths.empty() ? 0 : widths.size() - 1), '-') + "\n";
  for (const auto& row : table.rows) text += formatRow(row, widths, table.rightAligned);
  if (table.rows.empty()) text += "(none)\n";
  return text;
}

std::string money(int64_t cents) {
  const bool negative = cents < 0;
  // Negated as unsigned, because the lowest int64_t has no positive counterpart. The sign is kept
  // apart so that -5 gives -0.05, although its whole part is 0.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction = "0" + fraction;
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

}  // namespace zemlo
