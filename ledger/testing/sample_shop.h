// Sample shops for the ledger's tests and benchmark: dated journal
// archives made with the register's own record writers, with the day's
// figures summed as they are made (so tests compare the database with
// sums that do not come from the ledger's reading), and a price list and
// stock file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace zemlo {

// A day's figures as daily_takings holds them.
struct DayFigures {
  int64_t transactions = 0, itemsSold = 0, itemsReturned = 0, returnsCents = 0, pettyCents = 0;
  int64_t cashCents = 0, chequeCents = 0, creditCents = 0, taxCents = 0, totalCents = 0;
  bool operator==(const DayFigures&) const = default;
};

struct SampleArchive {
  std::string name;      // RES26Jan.01
  std::string closedOn;  // 2026-01-01
  std::string bytes;
  int64_t records = 0;
  DayFigures figures;
};

// Archives of consecutive days from 1 January 2026, each of about the
// given number of records: sales by salespeople A-C (some with cheque and
// credit), returns, petty cash and drawer-only transactions. The same
// seed gives the same bytes.
std::vector<SampleArchive> sampleArchives(int days, int recordsPerDay, unsigned seed);

// The price list of the codes the archives use (A00000-A00019 and the
// expense $PETTY) and its stock file.
std::string samplePriceList();
std::string sampleStockFile();

// The lines, each ended with a carriage return and line feed.
std::string archiveText(std::initializer_list<std::string> lines);

// Writes the archives, the price list and the stock file into the folder.
void writeSampleShop(const std::filesystem::path& folder, const std::vector<SampleArchive>& archives);

}  // namespace zemlo
