// The striped read against one read of the whole file: the same records in
// the same order, and the same error with the same line, whatever the
// stripes' size, a mark or a bad line wherever it falls.
#include "line_striped_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/temp_directory.h"
#include "read_ahead_feed.h"

namespace zemlo {
namespace {

// A record: its line's text; a line "bad" stops the read with its line.
std::string lineText(ChunkedReader& reader) {
  return reader.next([](DataReader& r) {
    const long line = r.line();
    std::string text = r.readText(100);
    if (text == "bad") throw RuntimeError(RuntimeError::kBadNumber, "LIST", line);
    r.skipLine();
    return text;
  });
}

template <typename Feed>
std::string readAll(Feed& feed) {
  std::string seen;
  try {
    while (const std::string* record = feed.next()) seen += *record + "|";
    feed.requireReadToEnd();
  } catch (const RuntimeError& e) {
    seen += "error in line " + std::to_string(e.line());
  }
  return seen;
}

TEST(LineStripedFeedTest, StripedReadGivesWhatOneReadGives) {
  const std::string lines = "first\r\nsecond\nthird line, longer than a small stripe\r\n\r\nfifth\nsixth\r\n";
  const std::string files[] = {
      "",
      lines,
      lines + "no line end",
      lines + "bad\r\n" + lines,
      lines + lines + "bad",
      lines + "\x1a" + "bad\r\n",
      lines + "fif\x1ath\r\n" + lines,
      "\x1a" + lines,
  };
  TemporaryDirectory dir;
  for (const std::string& bytes : files) {
    writeTestFile(dir.path() / "LIST", bytes);
    ReadOnlyFile file(dir.path() / "LIST");
    ReadAheadFeed<std::string> whole(file.fd(), "LIST", lineText);
    const std::string expected = readAll(whole);
    for (uint64_t stripe : {1, 5, 7, 16, 64, 1000}) {
      LineStripedFeed<std::string> striped(file.fd(), file.size(), "LIST", lineText, stripe);
      EXPECT_EQ(readAll(striped), expected) << "stripes of " << stripe << " in '" << bytes << "'";
    }
  }
}

}  // namespace
}  // namespace zemlo
