// The ledger's tables and views, made by the program on first use.
//
// Other tools read the database, so the names are fixed: the table
// journal (one row per journal record), the view daily_takings, the table
// stock (the shop's current price list and stock figures per till) and
// archives (what has been loaded of each dated journal archive). Money is
// held as whole hundredths in 64-bit integers, dates as ISO dates. The
// same statements run on SQLite and PostgreSQL.
#pragma once

#include "database.h"

namespace zemlo {

inline constexpr int kSchemaVersion = 1;

// Makes the schema when the database has none and checks its version.
// Throws DatabaseError when the database holds another version.
void ensureSchema(Database& db);

}  // namespace zemlo
