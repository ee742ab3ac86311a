#include "previous_stock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/base/runtime_error.h"
#include "common/testing/error_outcome.h"
#include "common/datafiles/data_lines.h"
#include "common/datafiles/stock_file.h"
#include "common/testing/finalize_shop_generator.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

// The codes an index of the file can hold: those of its copy's lines (a
// line too short for a code gets one there), and one no line has.
std::vector<std::string> codesOf(const std::string& stockFile) {
  std::set<std::string> codes = {"NOSUCH"};
  const std::string copy = outcome([&] { return formatStockCopy(stockFile); });
  DataLines lines(copy, kStockFile);
  while (lines.next())
    if (lines.text().size() > 1) codes.insert(std::string(lines.text().substr(1, 6)));
  return {codes.begin(), codes.end()};
}

// Each code's figures or error from the index, or the reading's error.
std::string figuresOf(const std::function<StockFileIndex()>& build, const std::vector<std::string>& codes) {
  return outcome([&] {
    const StockFileIndex index = build();
    std::string figures;
    StockFileIndex::Near near;
    for (const std::string& code : codes) {
      figures += code + ": " + outcome([&] {
        const PreviousStock p = index.previousFor(code, near);
        return std::to_string(p.stock) + " " + std::to_string(p.soldToDate) + " " + std::to_string(p.amount.micros());
      }) + "\n";
    }
    return figures;
  });
}

// The figures of the written copy SOLD.$$$, named and numbered as SOLD.EVC:
// what the index read from SOLD.EVC must give.
std::string figuresOfCopy(const std::string& stockFile, const std::vector<std::string>& codes) {
  return figuresOf([&] { return StockFileIndex(formatStockCopy(stockFile), kStockFile); }, codes);
}

std::string figuresRead(const std::filesystem::path& path, const std::vector<std::string>& codes, size_t window,
                        size_t parts, size_t threads) {
  return figuresOf(
      [&] {
        ReadOnlyFile stock(path);
        return indexAsStockCopy(stock, window, parts, threads);
      },
      codes);
}

// A plain stock line: kind, code, min/max stock, sold this period, stock,
// sold to date and wholesale price in their columns.
std::string line(const std::string& code, long long stock, long long soldToDate, const std::string& amount = "1.00") {
  char text[96];
  std::snprintf(text, sizeof text, " %-6s%4d%8d%9lld%10lld%8s\r\n", code.c_str(), 5, 3, stock, soldToDate,
                amount.c_str());
  return text;
}

// Lines of a few codes again and again, so that any cut falls between two
// lines of a code.
std::string repeatedCodes() {
  std::string bytes;
  for (int round = 0; round < 6; ++round) {
    for (int k = 0; k < 5; ++k) {
      const std::string code = "R0000" + std::to_string(k);
      // R00000 repeats equal counts, which count once; the others do not.
      bytes += k == 0 ? line(code, 3, 4) : line(code, round * 10 + k, round, std::to_string(round) + ".50");
    }
  }
  return bytes;
}

struct AwkwardFile {
  const char* name;
  std::string bytes;
};

std::vector<AwkwardFile> awkwardFiles() {
  const std::string repeated = repeatedCodes();
  const std::string big = "5000000000000000000";  // two of them pass 64 bits
  const std::string overflow = " OVF001   5       0        1 " + big + "    1.00\r\n" + repeated +
                               " OVF001   5       0        2 " + big + "    1.00\r\n" + line("OVF001", 3, 1);
  return {
      {"empty", ""},
      {"repeated codes", repeated},
      {"sold to date too large", overflow},
      {"unreadable line in a later piece",
       repeated + " BAD001  10       0    oops\r\n" + repeated + line("BAD001", 1, 1) + repeated},
      {"copy error in a later piece", repeated + repeated + " CUT001  10    x\r\n" + repeated},
      {"copy errors in two pieces", repeated + " CUT001  10    x\r\n" + repeated + " CUT002  10    y\r\n" + repeated},
      {"end-of-file mark mid-file",
       repeated + line("MARK01", 1, 2) + "\x1a" + line("MARK01", 5, 5) + " CUT001  10    x\r\n" + repeated},
      {"mark at a line start", repeated + "\x1a" + repeated},
      {"lines ended by LF, CR LF and a CR within",
       line("LF0001", 1, 2).substr(0, 46) + "\n" + repeated + line("CR0001", 3, 4).substr(0, 46) + "\rjunk\r\n" +
           line("LF0001", 6, 7).substr(0, 46) + "\n"},
      {"unended last line", repeated + line("LAST01", 9, 9).substr(0, 46)},
      {"lines too short for a code", "\r\n" + repeated + "A\r\n\n" + line("SHORT1", 1, 1) + "$\r\n"},
      {"long lines", repeated + line("LONG01", 2, 3).substr(0, 46) + std::string(300, '.') + "\r\n" + repeated},
      {"fields by tokens", " TOK001 5 0 7 8 2.50\r\n" + repeated + "\tTOK001\t5 0 9 8 3\r\n" + repeated},
  };
}

// Every file read in windows and pieces of many sizes, on one thread and
// several, gives per code what the written copy gives: the last line's
// stock and amount, sold to date summed with equal lines once, the first
// unreadable line or a sum too large as the code's error, the copy's first
// error and an end-of-file mark as in a reading from the start.
TEST(PreviousStockTest, ReadInWindowsAndPiecesIndexesAsTheCopy) {
  TemporaryDirectory dir;
  const std::filesystem::path path = dir.path() / kStockFile;
  for (const AwkwardFile& file : awkwardFiles()) {
    SCOPED_TRACE(file.name);
    writeTestFile(path, file.bytes);
    const std::vector<std::string> codes = codesOf(file.bytes);
    const std::string expected = figuresOfCopy(file.bytes, codes);
    for (size_t window : {1, 7, 50, 129, 1000, 1 << 16}) {
      for (size_t parts : {1, 2, 3, 4}) {
        for (size_t threads : {size_t(1), parts}) {
          SCOPED_TRACE("window " + std::to_string(window) + ", " + std::to_string(parts) + " parts, " +
                       std::to_string(threads) + " threads");
          EXPECT_EQ(figuresRead(path, codes, window, parts, threads), expected);
        }
      }
    }
  }
}

// The cases are what they say: the errors the files hold stand in the copy.
TEST(PreviousStockTest, AwkwardFilesHoldTheirErrors) {
  std::map<std::string, std::string> files;
  for (const AwkwardFile& file : awkwardFiles()) files[file.name] = figuresOfCopy(file.bytes, codesOf(file.bytes));
  EXPECT_NE(files["sold to date too large"].find("OVF001: error 106 SOLD.EVC line 32"), std::string::npos);
  EXPECT_NE(files["unreadable line in a later piece"].find("BAD001: error 106 SOLD.EVC line 31"), std::string::npos);
  EXPECT_EQ(files["copy error in a later piece"], "error 106 SOLD.EVC line 61");
  EXPECT_EQ(files["copy errors in two pieces"], "error 106 SOLD.EVC line 31");
  EXPECT_NE(files["end-of-file mark mid-file"].find("MARK01: 1 2"), std::string::npos);
  EXPECT_NE(files["lines too short for a code"].find("SHORT1: 1 1"), std::string::npos);
}

// Generated shops with duplicate codes and junk lines, SOLD.EVC as the
// register leaves it, read as the run reads it and in small windows.
TEST(PreviousStockTest, GeneratedShopsIndexAsTheCopy) {
  TemporaryDirectory dir;
  const std::filesystem::path path = dir.path() / kStockFile;
  for (size_t entries : {size_t(1), size_t(300), size_t(5000)}) {
    SCOPED_TRACE(entries);
    const std::string stockFile = generateFinalizeShop(entries, 100, unsigned(entries), true).stockFile;
    writeTestFile(path, stockFile);
    const std::vector<std::string> codes = codesOf(stockFile);
    const std::string expected = figuresOfCopy(stockFile, codes);
    EXPECT_EQ(figuresOf(
                  [&] {
                    ReadOnlyFile stock(path);
                    return indexAsStockCopy(stock);
                  },
                  codes),
              expected);
    for (size_t window : {4096, 1 << 14})
      for (size_t parts : {2, 3, 4}) EXPECT_EQ(figuresRead(path, codes, window, parts, parts), expected);
  }
}

}  // namespace
}  // namespace zemlo
