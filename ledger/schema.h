// The ledger's tables and views, made by the program on first use.
//
// Other tools read the database, so the names are fixed: the table
// journal (one row per journal record), the view daily_takings, the table
// stock (the shop's current price list and stock figures per till) and
// archives (what has been loaded of each dated journal archive), and
// salespeople (each till's salespeople as its settings name them). Money is
// held as whole hundredths in 64-bit integers, dates as ISO dates. The
// same statements run on SQLite and PostgreSQL.
#pragma once

#include "database.h"

namespace zemlo {

inline constexpr int kSchemaVersion = 2;

// Makes the schema when the database has none and checks its version;
// a version 1 database gets the salespeople table. Throws DatabaseError
// when the database holds another version.
void ensureSchema(Database& db);

// For the commands that only read: checks that the database holds the
// ledger in this version, changing nothing. Throws DatabaseError saying
// what is missing (no ledger, or an older one that a load brings up to
// date).
void checkSchema(Database& db);

}  // namespace zemlo
