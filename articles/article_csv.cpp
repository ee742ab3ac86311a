/*
 * Turns the CSV text of a price list into checked rows, and rows back into such a text. Reading
 * splits the text into records, compares the first with the column names and sends the rest
 * through checkArticleRow, collecting problems instead of stopping at the first one. A caller thus
 * gets either usable rows or a list of problems, not both. Writing goes the other way, from filled
 * code page 437 texts to trimmed UTF-8 fields, quoted where needed.
 */
#include "article_csv.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "common/base/cp437.h"
#include "csv_reader.h"

namespace zemlo {

namespace {

std::string lineProblem(long line, const std::string& reason) {
  return "line " + std::to_string(line) + ": " + reason;
}

bool isEmptyRow(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(), [](const std::string& f) { return f.empty(); });
}

// The column names in any case, as a spreadsheet user may have typed them.
bool isHeader(const CsvRecord& record) {
  // Only the field is lower-cased, so the names in kArticleColumns must themselves be in lower
  // case.
  const auto sameName = [](const std::string& field, std::string_view column) {
    return std::equal(field.begin(), field.end(), column.begin(), column.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  return std::equal(record.fields.begin(), record.fields.end(), kArticleColumns.begin(), kArticleColumns.end(),
                    sameName);
}

// Spreadsheets set to a decimal comma save "CSV" with semicolons.
bool isSemicolonSeparated(const CsvRecord& record) {
  return record.fields.size() == 1 && record.fields[0].find(';') != std::string::npos;
}

std::string headerText() {
  std::string text;
  for (std::string_view column : kArticleColumns) {
    if (!text.empty()) text += ',';
    text += column;
  }
  return text;
}

// Checks the rows after the header, noting each code's first line.
void checkRows(const std::vector<CsvRecord>& records, ArticleTable& table) {
  // Keyed by the code as checkArticleRow returns it, upper-cased and filled to 6 characters, so
  // "milk1 " and "MILK1" count as the same code. A refused row does not enter its code.
  std::map<std::string, long> firstLine;
  for (size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& record = records[i];
    if (isEmptyRow(record)) continue;
    RowCheck check = checkArticleRow(record.fields);
    if (!check.row) {
      table.problems.push_back(lineProblem(record.line, check.reason));
      continue;
    }
    // emplace leaves an existing entry alone, so a third use of a code still names the first line.
    const auto [first, isNew] = firstLine.emplace(check.row->entry.code, record.line);
    if (!isNew) {
      table.problems.push_back(lineProblem(record.line, "the code is on line " + std::to_string(first->second) +
                                                            " already"));
      continue;
    }
    table.rows.push_back(std::move(*check.row));
  }
}

// For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string trimmedRight(const std::string& text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

std::string csvField(const std::string& cp437) {
  const std::string text = cp437ToUtf8(cp437);
  const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                      (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quoted) return text;
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

}  // namespace

ArticleTable readArticleCsv(std::string_view csv) {
  ArticleTable table;
  const CsvText text = readCsv(csv);
  if (text.records.empty() && text.errorLine == 0) {
    table.problems.push_back(lineProblem(1, "the header " + headerText() + " is missing"));
    return table;
  }
  // A wrong header does not end the check: the rows below are still judged by position, so their
  // problems are reported in the same run.
  if (!text.records.empty() && !isHeader(text.records.front())) {
    const CsvRecord& first = text.records.front();
    table.problems.push_back(lineProblem(first.line, isSemicolonSeparated(first)
                                                         ? "the fields are separated by semicolons, not commas"
                                                         : "the header must be " + headerText()));
  }
  checkRows(text.records, table);
  if (text.errorLine != 0) table.problems.push_back(lineProblem(text.errorLine, text.error));
  if (!table.problems.empty()) table.rows.clear();
  return table;
}

std::string formatArticleCsv(const std::vector<ArticleRow>& rows) {
  std::string csv = headerText() + "\r\n";
  for (const ArticleRow& row : rows) {
    const PriceListEntry& e = row.entry;
    csv += std::string(e.isExpense() ? "expense" : "article") + "," + csvField(trimmedRight(e.code)) + "," +
           csvField(trimmedRight(e.description)) + "," + e.wholesalePrice.toFixed(2) + "," +
           e.salePrice.toFixed(2) + "," + std::to_string(e.minMaxStock) + "," + std::to_string(row.stock) + "\r\n";
  }
  return csv;
}

}  // namespace zemlo
