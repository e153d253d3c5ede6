/*
 * Checks the text made from counts and from clock times: thousands grouped with commas, and
 * minutes and seconds padded to two digits each.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Format.h"

namespace vantor {
namespace {

// LLONG_MIN is in the list because its magnitude does not fit a long long, so a plain negation
// would overflow.
TEST(FormatTest, N0GroupsThousandsWithCommas) {
  struct Case {
    long long value;
    const char* text;
  } cases[] = {{0, "0"},           {999, "999"},       {1000, "1,000"},          {2500, "2,500"},
               {1234567, "1,234,567"}, {-100, "-100"}, {-1234, "-1,234"},         {100000, "100,000"},
               {LLONG_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(FormatN0(c.value), c.text) << c.value;
}

// Fractions of a second are cut, not rounded: 59.999 stays 00:59. Minutes are not wrapped into
// hours, so 6000 / 60 gives 100:00.
TEST(FormatTest, ClockShowsWholeMinutesAndSecondsWithTwoDigits) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0, "00:00"},     {5.9, "00:05"},     {59.9, "00:59"},  {61, "01:01"},
               {65, "01:05"},    {425.5, "07:05"},   {3599.5, "59:59"}, {6000, "100:00"},
               {59.999, "00:59"}};
  for (const Case& c : cases) EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(FormatMinutesSeconds(7, 5), "07:05");
  EXPECT_EQ(FormatMinutesSeconds(-1, 5), "-01:05");
}

}  // namespace
}  // namespace vantor
