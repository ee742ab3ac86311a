#include "csv_reader.h"

#include <csv.h>

#include <new>

namespace zemlo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the callbacks build up while libcsv reads the text.
struct Collector {
  CsvText result;
  CsvRecord current;
  long startLine = 0;  // line of the record being read, 0 between records
};

void onField(void* field, size_t size, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  collector.current.fields.emplace_back(static_cast<const char*>(field), size);
}

void onRecordEnd(int, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  collector.current.line = collector.startLine;
  collector.result.records.push_back(std::move(collector.current));
  collector.current = CsvRecord{};
  collector.startLine = 0;
}

// Spaces belong to the field.
int noSpace(unsigned char) { return 0; }

// The length of the physical line at the start of the text, with its line
// end: up to a line feed, or a carriage return not followed by one.
size_t physicalLineLength(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return i + 1;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return i + 1;
  }
  return text.size();
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of("\r\n") == std::string_view::npos; }

class Parser {
 public:
  Parser() {
    if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    csv_set_space_func(&parser_, noSpace);
  }
  ~Parser() { csv_free(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // Feeds one physical line; false when it holds an error.
  bool feed(std::string_view line, Collector& collector) {
    return csv_parse(&parser_, line.data(), line.size(), onField, onRecordEnd, &collector) == line.size();
  }
  bool finish(Collector& collector) { return csv_fini(&parser_, onField, onRecordEnd, &collector) == 0; }
  int error() { return csv_error(&parser_); }

 private:
  csv_parser parser_{};
};

void fail(Collector& collector, long line, int error, const char* reason) {
  if (error == CSV_ENOMEM || error == CSV_ETOOBIG) throw std::bad_alloc();
  collector.result.errorLine = line;
  collector.result.error = reason;
}

}  // namespace

CsvText readCsv(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  Collector collector;
  Parser parser;
  long line = 0;
  while (!text.empty()) {
    const std::string_view physical = text.substr(0, physicalLineLength(text));
    text.remove_prefix(physical.size());
    ++line;
    if (collector.startLine == 0 && !isBlankLine(physical)) collector.startLine = line;
    if (!parser.feed(physical, collector)) {
      fail(collector, line, parser.error(), "a double quote out of place (a quoted field must be quoted whole, "
                                            "and a quote inside it doubled)");
      return collector.result;
    }
  }
  const long openLine = collector.startLine;
  if (!parser.finish(collector))
    fail(collector, openLine, parser.error(), "a quoted field is not closed");
  return collector.result;
}

}  // namespace zemlo
