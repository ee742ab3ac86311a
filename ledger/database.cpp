#include "database.h"

namespace zemlo {

std::string journalColumnList() {
  std::string list;
  for (const char* column : kJournalColumns) list += (list.empty() ? "" : ", ") + std::string(column);
  return list;
}

}  // namespace zemlo
