// The import of a spreadsheet into a shop folder, its refusals, and the
// export that reads the folder back.
#include <gtest/gtest.h>

#include <sstream>

#include "article_folder.h"
#include "articles_command.h"
#include "common/datafiles/stock_file_finalize.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

// Must stay above kShopCsv, which is built from it: globals of one source file are initialized in
// the order they are defined.
const std::string kHeader = "type,code,description,wholesale,sale,min_max,stock\r\n";

// Three rows as a shop writes them: a code in lower case, blanks at the
// ends of texts, a quoted description with a comma, a stock above what
// RECORD takes, an accented letter and an expense code with the prices
// left as 0.
const std::string kShopCsv = kHeader +
                             "article,milk1 ,Milk 1 litre   ,0.60,.99,20,48\r\n"
                             "article,CANDLE,\"Candle, white\",0.55,10.05,4,12000\r\n"
                             "Expense,CLEAN,Caf\xC3\xA9 cleaning,0,0,0,0\r\n";

// Kind in column 1, code in 2 to 7, a blank, then the description from column 9. The accented
// letter is one byte here (82 hex) but two in the CSV, so the CLEAN line looks 3 columns too wide
// in the source while its bytes line up.
const std::string kShopPriceList =
    " MILK1  Milk 1 litre                     0.60       0.99    20\r\n"
    " CANDLE Candle, white                    0.55      10.05     4\r\n"
    "$CLEAN  Caf\x82 cleaning                    0.00       0.00     0\r\n";

// The CSV's min/max number is the first number of a line and its stock the third: 20 and 48 for
// MILK1. The counts beside the stock are 0, as nothing has been sold yet.
const std::string kShopStockFile =
    " MILK1   20       0       48         0    0.60                 0.99\r\n"
    " CANDLE   4       0    12000         0    0.55                10.05\r\n"
    "$CLEAN    0       0        0         0    0.00                 0.00\r\n";

// Drives the whole command, from its arguments to the bytes in the shop folder. GoogleTest builds
// a new fixture for each test, so no test sees the files of another.
class ArticleImportTest : public testing::Test {
 protected:
  // A file that is not there reads as "<missing>", which lets a test tell it from an empty file.
  std::string file(const char* name) const { return readTestFile(shop_.path() / name); }
  void write(const char* name, const std::string& bytes) const { writeTestFile(shop_.path() / name, bytes); }

  // Runs the command with the CSV as FILE.csv beside the shop folder.
  int run(std::vector<std::string> args, const std::string& csv = kShopCsv) {
    // Kept outside the shop folder, so that folder holds only what the command or the test itself
    // put there.
    writeTestFile(csvFolder_.path() / "FILE.csv", csv);
    // The CSV path goes in just before the last argument, so the folder must come last: import,
    // --replace, folder becomes import, --replace, FILE.csv, folder.
    if (args[0] == "import") args.insert(args.end() - 1, (csvFolder_.path() / "FILE.csv").string());
    std::ostringstream out, err;
    const int code = runArticlesCommand(args, out, err);
    // Each run overwrites both texts; a test that needs an earlier output must copy it first.
    out_ = out.str();
    err_ = err.str();
    return code;
  }
  std::string folder() const { return shop_.path().string(); }

  TemporaryDirectory shop_, csvFolder_;
  std::string out_, err_;
};

TEST_F(ArticleImportTest, WritesBothFilesAsRecordWritesThem) {
  EXPECT_EQ(run({"import", folder()}), 0) << err_;
  EXPECT_EQ(file("PRICELST.EVC"), kShopPriceList);
  EXPECT_EQ(file("SOLD.EVC"), kShopStockFile);
  EXPECT_EQ(out_, "zemlo-articles: wrote 2 articles and 1 expense code to PRICELST.EVC and SOLD.EVC\n");
}

// No rows is not a problem: the header alone passes the check, and both files are written with no
// lines.
TEST_F(ArticleImportTest, AHeaderOnlyGivesEmptyFilesForRecord) {
  EXPECT_EQ(run({"import", folder()}, kHeader), 0) << err_;
  EXPECT_EQ(file("PRICELST.EVC"), "");
  EXPECT_EQ(file("SOLD.EVC"), "");
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadRow {
  const char* name;
  std::string row;
  std::string reason;
};

class ArticleImportBadRow : public ArticleImportTest, public testing::WithParamInterface<BadRow> {};

// The bad row is line 3, after a good one; nothing at all is written.
TEST_P(ArticleImportBadRow, RefusedWithItsLineAndNothingWritten) {
  const std::string csv = kHeader + "article,MILK1,Milk,0.60,0.99,20,48\r\n" + GetParam().row + "\r\n";
  EXPECT_EQ(run({"import", folder()}, csv), 1);
  EXPECT_NE(err_.find("line 3: " + GetParam().reason), std::string::npos) << err_;
  EXPECT_NE(err_.find("nothing written"), std::string::npos);
  EXPECT_EQ(file("PRICELST.EVC"), "<missing>");
  EXPECT_EQ(file("SOLD.EVC"), "<missing>");
}

// checkArticleRow stops at the first field that fails, so a case must have valid fields before the
// one it tests. LineEndInQuotes spans two lines and is reported on the one where it starts. In
// NoTillCharacter the literal is split before the 2, which would otherwise be read as a further
// digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArticleImportBadRow,
    testing::Values(
        BadRow{"Type", "service,TEA,Tea,1,2,0,0", "the type must be article or expense"},
        BadRow{"FieldCount", "article,TEA,Tea,1,2,0", "7 fields expected, found 6"},
        BadRow{"CodeEmpty", "article,,Tea,1,2,0,0", "the code must have 1 to 6 characters"},
        BadRow{"CodeBlank", "article,   ,Tea,1,2,0,0", "the code must have 1 to 6 characters"},
        BadRow{"CodeTooLong", "article,TEABAGS,Tea,1,2,0,0", "the code must have 1 to 6 characters"},
        BadRow{"CodeTwice", "article,milk1,Milk again,1,2,0,0", "the code is on line 2 already"},
        BadRow{"DescriptionTooLong", "article,TEA,Tea bags of the finest leaf 40,1,2,0,0",
               "the description has more than 26 characters"},
        BadRow{"ControlCharacter", "article,TEA,Tea\tbags,1,2,0,0", "the description holds a control character"},
        BadRow{"LineEndInQuotes", "article,TEA,\"Tea\r\nbags\",1,2,0,0",
               "the description holds a control character"},
        BadRow{"NoTillCharacter", "article,TEA,Tea \xE2\x82\xAC" "2,1,2,0,0",
               "the description holds a character the till cannot show"},
        BadRow{"PictureOfControlCode", "article,TEA,Tea \xE2\x98\xBA,1,2,0,0",
               "the description holds a character that stands for a control code"},
        BadRow{"NotUtf8", "article,TEA,Tea \xE9,1,2,0,0", "the description holds a character the till cannot show"},
        BadRow{"ThreeDecimals", "article,TEA,Tea,1.005,2,0,0",
               "the wholesale price \"1.005\" is not a price with at most 2 decimals"},
        BadRow{"DecimalComma", "article,TEA,Tea,1,\"2,50\",0,0",
               "the sale price \"2,50\" is not a price with at most 2 decimals"},
        BadRow{"WholesaleTooWide", "article,TEA,Tea,10000,2,0,0",
               "the wholesale price 10000.00 does not fit its column (0.00 to 9999.99)"},
        BadRow{"NegativePrice", "article,TEA,Tea,1,-2,0,0",
               "the sale price -2.00 does not fit its column (0.00 to 9999999.99)"},
        BadRow{"SaleTooWide", "article,TEA,Tea,1,10000000,0,0",
               "the sale price 10000000.00 does not fit its column (0.00 to 9999999.99)"},
        BadRow{"MinMaxTooLarge", "article,TEA,Tea,1,2,10000,0",
               "the min/max stock number 10000 does not fit its column (0 to 9999)"},
        BadRow{"MinMaxNegative", "article,TEA,Tea,1,2,-1,0",
               "the min/max stock number -1 does not fit its column (0 to 9999)"},
        BadRow{"StockNotWhole", "article,TEA,Tea,1,2,0,1.5", "the stock \"1.5\" is not a whole number"},
        BadRow{"StockTooWide", "article,TEA,Tea,1,2,0,100000000",
               "the stock 100000000 does not fit its column (-9999999 to 99999999)"},
        BadRow{"StrayQuote", "article,TEA,Tea 6\" pot,1,2,0,0", "a double quote out of place"}),
    [](const testing::TestParamInfo<BadRow>& info) { return info.param.name; });

TEST_F(ArticleImportTest, EveryBadRowIsNamed) {
  const std::string csv = "type,code,descr\r\narticle,TEA,Tea,1,2,0,0\r\n\r\narticle,TEA,Tea,x,2,0,0\r\n";
  EXPECT_EQ(run({"import", folder()}, csv), 1);
  EXPECT_NE(err_.find("line 1: the header must be type,code,description,wholesale,sale,min_max,stock"),
            std::string::npos) << err_;
  EXPECT_NE(err_.find("line 4: the wholesale price \"x\""), std::string::npos) << err_;
}

// The first import leaves two empty files behind. The second is refused for its text, which is
// checked before the folder is looked at.
TEST_F(ArticleImportTest, HeaderInAnyCaseAndSemicolonsExplained) {
  EXPECT_EQ(run({"import", folder()}, "Type,Code,Description,Wholesale,Sale,Min_Max,Stock\r\n"), 0) << err_;
  EXPECT_EQ(run({"import", "--replace", folder()}, "type;code;description\r\narticle;TEA;Tea;1;2;0;0\r\n"), 1);
  EXPECT_NE(err_.find("line 1: the fields are separated by semicolons, not commas"), std::string::npos) << err_;
}

TEST_F(ArticleImportTest, AnExistingPriceListIsReplacedOnlyWhenAsked) {
  // A stock file alone is enough to refuse the import, even with no price list beside it.
  write("SOLD.EVC", "old stock\r\n");
  EXPECT_EQ(run({"import", folder()}), 1);
  EXPECT_NE(err_.find("--replace"), std::string::npos) << err_;
  EXPECT_EQ(file("SOLD.EVC"), "old stock\r\n");
  EXPECT_EQ(file("PRICELST.EVC"), "<missing>");

  write("PRICELST.EVC", "old list\r\n");
  // An older backup does not block the import; it gives way to the list being replaced now.
  write("PRICELST.OLD", "older list\r\n");
  EXPECT_EQ(run({"import", "--replace", folder()}), 0) << err_;
  EXPECT_EQ(file("PRICELST.EVC"), kShopPriceList);
  EXPECT_EQ(file("SOLD.EVC"), kShopStockFile);
  EXPECT_EQ(file("PRICELST.OLD"), "old list\r\n");
  EXPECT_EQ(file("SOLD.OLD"), "old stock\r\n");
}

// With no SOLD.EVC to keep, the old SOLD.OLD is removed; left there, it would stand beside a
// PRICELST.OLD it does not belong to.
TEST_F(ArticleImportTest, ABackupOfAStockFileNoLongerThereGoes) {
  write("PRICELST.EVC", "old list\r\n");
  write("SOLD.OLD", "stock of an older list\r\n");
  EXPECT_EQ(run({"import", "--replace", folder()}), 0) << err_;
  EXPECT_EQ(file("PRICELST.OLD"), "old list\r\n");
  EXPECT_EQ(file("SOLD.OLD"), "<missing>");
}

// The exported text is not the imported one but its normal form: milk1 comes back as MILK1, .99 as
// 0.99 and Expense as expense. Importing that form must give the same bytes again.
TEST_F(ArticleImportTest, ExportThenImportGivesTheSameFiles) {
  ASSERT_EQ(run({"import", folder()}), 0) << err_;
  ASSERT_EQ(run({"export", folder()}), 0) << err_;
  const std::string exported = out_;
  EXPECT_EQ(exported, kHeader +
                          "article,MILK1,Milk 1 litre,0.60,0.99,20,48\r\n"
                          "article,CANDLE,\"Candle, white\",0.55,10.05,4,12000\r\n"
                          "expense,CLEAN,Caf\xC3\xA9 cleaning,0.00,0.00,0,0\r\n");
  // The folder already holds both files from the first import, so --replace is needed.
  EXPECT_EQ(run({"import", "--replace", folder()}, exported), 0) << err_;
  EXPECT_EQ(file("PRICELST.EVC"), kShopPriceList);
  EXPECT_EQ(file("SOLD.EVC"), kShopStockFile);
}

// A hand-written price list (numbers spaced freely, a blank line, a
// description that starts with a blank) and a stock file as finalize
// rewrote it: the stock is taken by position, the blank line passed over.
TEST_F(ArticleImportTest, ExportTakesTheCurrentStockByPosition) {
  // In the PAPER line the description's column 9 is the blank before the quote. That blank, the 12
  // characters of text and 14 more blanks make 27: the 26 of the description and one before the
  // price.
  write("PRICELST.EVC",
        " SOAP   Soap bar                   0.4 1.05 12\r\n"
        "\r\n"
        " PAPER   \"Daily\" news" + std::string(14, ' ') + "0.80 1.20 0\r\n");
  StockEntry soap{' ', "SOAP  ", 12, 3, 57, 3, Amount::fromCents(40), {}, Amount::fromCents(105), {}};
  // Stands at the position of the blank price list line. If export did not take this line along
  // with it, PAPER would get its 0 instead of -2.
  StockEntry blank{' ', "      ", 0, 0, 0, 0, {}, {}, {}, {}};
  StockEntry paper{' ', "PAPER ", 0, 0, -2, 17, Amount::fromCents(80), {}, Amount::fromCents(120), {}};
  write("SOLD.EVC", formatFinalizeStockLine(soap) + "\r\n" + formatFinalizeStockLine(blank) + "\r\n" +
                        formatFinalizeStockLine(paper) + "\r\n");
  ASSERT_EQ(run({"export", folder()}), 0) << err_;
  // The blank at the start of the PAPER description forces the quotes around the field, and the
  // quotes inside are doubled.
  EXPECT_EQ(out_, kHeader +
                      "article,SOAP,Soap bar,0.40,1.05,12,57\r\n"
                      "article,PAPER,\" \"\"Daily\"\" news\",0.80,1.20,0,-2\r\n");
}

TEST_F(ArticleImportTest, ExportWithoutStockFileGivesStockZero) {
  write("PRICELST.EVC", " SOAP   Soap bar                   0.40 1.05 12\r\n");
  ASSERT_EQ(run({"export", folder()}), 0) << err_;
  EXPECT_EQ(out_, kHeader + "article,SOAP,Soap bar,0.40,1.05,12,0\r\n");
}

TEST_F(ArticleImportTest, ExportRefusals) {
  EXPECT_EQ(run({"export", folder()}), 1);
  EXPECT_NE(err_.find("no PRICELST.EVC"), std::string::npos) << err_;
  write("PRICELST.EVC", " SOAP   Soap bar                   0.40 1.05 12\r\n TEA    Tea                        x 1 2\r\n");
  EXPECT_EQ(run({"export", folder()}), 106);
  EXPECT_EQ(err_, "Runtime error 106 in PRICELST.EVC line 2\n");
  EXPECT_EQ(out_, "");
}

// Calls the command directly, since run() would add a CSV path to the import arguments. The three
// cases are an unknown command, one folder too many and an unknown option; exit code 2 sets them
// apart from a refused import or export, which gives 1.
TEST_F(ArticleImportTest, CommandLinesThatCannotBeUnderstood) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"print"}, {"export", "a", "b"}, {"import", "--force", folder()}}) {
    std::ostringstream out, err;
    EXPECT_EQ(runArticlesCommand(args, out, err), 2) << args[0];
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace zemlo
