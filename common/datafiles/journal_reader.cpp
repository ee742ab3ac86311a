#include "journal_reader.h"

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

}  // namespace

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
