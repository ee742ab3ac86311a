#include "journal_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#include "plain_integer.h"

namespace zemlo {
namespace {

constexpr size_t kCodeWidth = 6;
constexpr size_t kStartTextWidth = 29;

bool isItemKind(char c) { return c == '@' || c == '$' || (c >= 'A' && c <= 'Z'); }

void readStart(DataReader& reader, JournalRecord& record) {
  reader.readChar();
  reader.readText(kCodeWidth);
  record.startText = reader.readText(kStartTextWidth);
  reader.skipLine();
}

void readItem(DataReader& reader, JournalRecord& record) {
  reader.readChar();
  record.code = reader.readText(kCodeWidth);
  record.quantity = reader.readInteger();
  record.wholesalePrice = reader.readAmount();
  record.salePrice = reader.readAmount();
  record.unitPrice = reader.readAmount();
  record.lineTotal = reader.readAmount();
  reader.readRestOfLine();
  reader.skipLine();
}

void readTotal(DataReader& reader, JournalRecord& record) {
  reader.readChar();
  reader.readText(kCodeWidth);
  JournalTotal& t = record.total;
  for (Amount* field : {&t.cash, &t.cheque, &t.credit, &t.tax, &t.total, &t.received, &t.change})
    *field = reader.readAmount();
  reader.readRestOfLine();
  reader.skipLine();
}

// The blank-separated tokens of one line's text, read as plain figures.
// Each read returns false where the line has no more tokens or the token is
// not a plain figure, so that the record is read the slow way.
class PlainFigures {
 public:
  explicit PlainFigures(std::string_view text) : text_(text) {}

  bool integer(int64_t& value) {
    return readPlainInteger(next(), value);
  }

  // The usual form, up to twelve digits before the point and six after
  // it, is read as the token is walked; any other token is handed to
  // Amount::parse.
  bool amount(Amount& value) {
    skipBlanks();
    const size_t start = pos_;
    const bool negative = pos_ < text_.size() && text_[pos_] == '-';
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
    int64_t whole = 0, fraction = 0;
    int wholeDigits = 0, decimals = 0;
    for (; pos_ < text_.size() && isDigit(text_[pos_]) && wholeDigits < 12; ++pos_, ++wholeDigits)
      whole = whole * 10 + (text_[pos_] - '0');
    if (pos_ < text_.size() && text_[pos_] == '.') {
      for (++pos_; pos_ < text_.size() && isDigit(text_[pos_]) && decimals < 6; ++pos_, ++decimals)
        fraction = fraction * 10 + (text_[pos_] - '0');
    }
    if (wholeDigits + decimals > 0 && (pos_ == text_.size() || static_cast<unsigned char>(text_[pos_]) <= 32)) {
      for (int d = decimals; d < 6; ++d) fraction *= 10;
      const int64_t micros = whole * Amount::kScale + fraction;
      value = Amount::fromMicros(negative ? -micros : micros);
      return true;
    }
    pos_ = start;
    std::string_view token = next();
    if (token.empty()) return false;
    std::optional<Amount> parsed = Amount::parse(token);
    if (!parsed) return false;
    value = *parsed;
    return true;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // The number columns are padded with runs of blanks: they are passed
  // over eight bytes at a time.
  void skipBlanks() {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    while (pos_ + 8 <= text_.size()) {
      uint64_t word;
      std::memcpy(&word, text_.data() + pos_, 8);
      // The top bit of each byte above code 32 (a carry out of a byte of
      // 0xA1 or more reaches only a later byte, and that byte is set anyway).
      const uint64_t above = ((word + 0x5F * kOnes) | word) & (0x80 * kOnes);
      if (above == 0) {
        pos_ += 8;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little) pos_ += size_t(std::countr_zero(above)) / 8;
      else while (static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
      return;
    }
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
  }

  std::string_view next() {
    skipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > 32) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// An item or total record read from its line's text (from the kind
// character to the line end). The kind character and the one after it must
// stand on the line, as the code columns do not hold a line end; the
// numbers follow the code.
bool readFiguresInPlace(std::string_view text, JournalFigures& f) {
  if (text.size() < 2) return false;
  PlainFigures numbers(text.substr(std::min(text.size(), 2 + kCodeWidth)));
  if (text[0] == '#') {
    JournalTotal& t = f.total;
    for (Amount* field : {&t.cash, &t.cheque, &t.credit, &t.tax, &t.total, &t.received, &t.change})
      if (!numbers.amount(*field)) return false;
    f.kind = JournalRecord::Kind::kTotal;
    return true;
  }
  if (!numbers.integer(f.quantity) || !numbers.amount(f.wholesalePrice) || !numbers.amount(f.salePrice) ||
      !numbers.amount(f.unitPrice) || !numbers.amount(f.lineTotal))
    return false;
  f.kind = JournalRecord::Kind::kItem;
  return true;
}

JournalFigures figuresOf(const JournalRecord& r) {
  JournalFigures f;
  f.kind = r.kind;
  f.kindChar = r.kindChar;
  f.quantity = r.quantity;
  f.wholesalePrice = r.wholesalePrice;
  f.salePrice = r.salePrice;
  f.unitPrice = r.unitPrice;
  f.lineTotal = r.lineTotal;
  f.total = r.total;
  return f;
}

}  // namespace

JournalFigures readJournalFigures(DataReader& reader) {
  JournalFigures f;
  if (reader.atEnd()) return f;
  const size_t start = reader.position();
  const long line = reader.line();
  f.kindChar = reader.readChar();
  if (f.kindChar == '*') {
    // As readStart, with the text left in place.
    f.kind = JournalRecord::Kind::kStart;
    reader.readChar();
    reader.readTextView(kCodeWidth);
    f.startText = reader.readTextView(kStartTextWidth);
    reader.skipLine();
    return f;
  }
  if (!isItemKind(f.kindChar) && f.kindChar != '#') {
    f.kind = JournalRecord::Kind::kSkipped;
    return f;
  }
  reader.resumeAt(start, line);
  const std::string_view text = reader.readTextView(std::numeric_limits<size_t>::max());
  if (readFiguresInPlace(text, f)) {
    reader.skipLine();
    return f;
  }
  reader.resumeAt(start, line);
  return figuresOf(readJournalRecord(reader));
}

JournalRecord readJournalRecord(DataReader& reader) {
  JournalRecord record;
  if (reader.atEnd()) return record;
  record.kindChar = reader.readChar();
  if (record.kindChar == '*') {
    record.kind = JournalRecord::Kind::kStart;
    readStart(reader, record);
  } else if (isItemKind(record.kindChar)) {
    record.kind = JournalRecord::Kind::kItem;
    readItem(reader, record);
  } else if (record.kindChar == '#') {
    record.kind = JournalRecord::Kind::kTotal;
    readTotal(reader, record);
  } else {
    record.kind = JournalRecord::Kind::kSkipped;
  }
  return record;
}

}  // namespace zemlo
