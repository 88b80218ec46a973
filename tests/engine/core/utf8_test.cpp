#include <gtest/gtest.h>

#include "engine/core/utf8.h"

namespace qv::test {
namespace {

using namespace qv::engine;

TEST(Utf8Test, RoundTripsEveryLengthAndReplacesBrokenBytes) {
  const std::u32string letters = U"a°سنة€😀";
  EXPECT_EQ(utf8::decode(utf8::encode(letters)), letters);
  EXPECT_EQ(utf8::encode(letters), "a°سنة€😀");
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const Case broken[] = {
      {"a\xff" "b", U"a\uFFFD" "b"},      // not a lead byte
      {"\xd8", U"\uFFFD"},                 // cut short at the end
      {"\xe2\x82" "x", U"\uFFFD\uFFFD" "x"},  // a lead byte whose follower is missing
  };
  for (const auto& c : broken) EXPECT_EQ(utf8::decode(c.bytes), c.decoded);
}

}  // namespace
}  // namespace qv::test
