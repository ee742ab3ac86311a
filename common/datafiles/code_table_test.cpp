#include "code_table.h"

#include <gtest/gtest.h>

#include <string>

namespace zemlo {
namespace {

// Codes that share their first bytes and differ in the last ones, as
// generated codes do; codes of other lengths are other keys.
std::string codeOf(size_t i) {
  std::string code = "AB" + std::to_string(i);
  return code.substr(0, 6);
}

// Every code keeps its one value through the table's growth, with room
// made ahead or not, and codes never inserted are not found.
TEST(CodeTableTest, ValuesSurviveGrowthAndAbsentCodesAreNotFound) {
  for (size_t reserved : {size_t(0), size_t(1000), size_t(50000)}) {
    SCOPED_TRACE(reserved);
    CodeTable<size_t> table;
    table.reserve(reserved);
    constexpr size_t kCodes = 9000;  // "AB0" to "AB8999"
    for (size_t round = 0; round < 2; ++round)
      for (size_t i = 0; i < kCodes; ++i) table[codeKey(codeOf(i))] += i + 1;
    EXPECT_EQ(table.size(), kCodes);
    size_t near = 0;
    for (size_t i = 0; i < kCodes; ++i) {
      const size_t* found = table.find(codeKey(codeOf(i)));
      ASSERT_NE(found, nullptr) << codeOf(i);
      EXPECT_EQ(*found, 2 * (i + 1));
      // In insertion order, and once out of it.
      const size_t* nearFound = table.findNear(codeKey(codeOf(i == 5 ? 7000 : i)), near);
      ASSERT_NE(nearFound, nullptr);
      EXPECT_EQ(*nearFound, 2 * ((i == 5 ? 7000 : i) + 1));
    }
    for (const char* absent : {"AB9000", "AB", "ab1", "AB1 ", ""}) EXPECT_EQ(table.find(codeKey(absent)), nullptr);
    EXPECT_EQ(table.findNear(codeKey("NOSUCH"), near), nullptr);
  }
}

}  // namespace
}  // namespace zemlo
