// Loading a shop folder's closed days and current stock into the ledger.
//
// Every dated journal archive RES<date> of the folder goes in whole or not
// at all, one transaction each: what a load has already put in of an
// archive (its length and a digest of those bytes) is kept beside its
// records, so a second load adds nothing, an archive that grew adds only
// its new lines, and an archive whose loaded part changed is refused. An
// archive with a damaged line is reported and left out; the others go in.
// The current stock and the salespeople's names (SHOPDATA.EVC) replace
// what an earlier load of the till left. The shop's files are only read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "database.h"

namespace zemlo {

struct LoadOutcome {
  int archivesLoaded = 0;   // archives that added records
  int64_t recordsAdded = 0;
  int archivesRefused = 0;  // damaged, or changed since they were loaded
  size_t stockRows = 0;
  std::vector<std::string> problems;  // one message per refused archive or file
};

// Loads the folder for the till. REQUIRES: ensureSchema(db) has run.
// Throws DatabaseError when the database fails part way; what was
// committed before stays.
LoadOutcome loadShop(Database& db, const std::filesystem::path& folder, const std::string& till);

// The FNV-1a digest of the bytes, in hexadecimal: enough to tell that a
// loaded archive's lines changed.
std::string bytesDigest(std::string_view bytes);

}  // namespace zemlo
