/*
 * Feeds text to the number and bool parsers and checks that partly numeric, padded, non-finite or
 * out-of-range text is refused.
 */
#include <gtest/gtest.h>

#include "engine/core/TextValue.h"

namespace vantor {
namespace {

TEST(TextValue, NumbersAreReadWholeAndFinite) {
  struct Case {
    const char* text;
    bool isInt, isDouble;
  };
  // 99999999999 passes the 32-bit int limit of 2147483647 yet fits a double; 1e999 overflows even
  // that.
  const Case cases[] = {
      {"42", true, true},        {"-7", true, true},     {"+3", true, true},       {"1.5", false, true},
      {"1e3", false, true},      {"", false, false},     {"nan", false, false},    {"inf", false, false},
      {"-infinity", false, false}, {"12abc", false, false}, {" 1", false, false},    {"1 ", false, false},
      {"99999999999", false, true}, {"1e999", false, false}, {"0x10", false, false},
  };
  for (const Case& c : cases) {
    int i = 0;
    double d = 0.0;
    EXPECT_EQ(ParseInt(c.text, i), c.isInt) << c.text;
    EXPECT_EQ(ParseDouble(c.text, d), c.isDouble) << c.text;
  }
  float f = 0.0f;
  // Fits a double but exceeds float's maximum, about 3.4e38.
  EXPECT_FALSE(ParseFloat("1e300", f));
  bool b = false;
  EXPECT_TRUE(ParseBool("1", b) && b);
  EXPECT_FALSE(ParseBool("yes", b));
}

}  // namespace
}  // namespace vantor
