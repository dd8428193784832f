// Numbers read as the device writes them: white space at the ends, a sign,
// group separators, the decimal separator and an exponent; anything else
// leaves the target as it was.
#include <gtest/gtest.h>

#include "platform/device/number_format.h"

namespace snip::test {
namespace {

struct Reading {
    const char* text;
    NumberFormat format;
    bool reads;
    // Ignored when the text is not expected to read.
    float value;
};

// The decimal separator comes first, then the group separator.
const NumberFormat kPoint{".", ","};
const NumberFormat kComma{",", "."};

class ReadNumberTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadNumberTest, ReadsOrLeavesTheTargetAlone) {
    const Reading& r = GetParam();
    // A start value that no case expects, so a target that was wrongly written or left alone shows
    // up.
    float v = -7;
    EXPECT_EQ(ReadNumber(r.text, r.format, v), r.reads) << "\"" << r.text << "\"";
    EXPECT_FLOAT_EQ(v, r.reads ? r.value : -7.0f);
}

// With kComma the point only separates groups, and group sizes are not checked, so "2.5" reads as
// 25. "1.0.0" fails on its second decimal separator and ",5" on a group separator with no digit
// before it. "1e999" is beyond the range of float, and "nan" and "inf" are refused although the C
// library's parsers take them.
INSTANTIATE_TEST_SUITE_P(
    Device, ReadNumberTest,
    ::testing::Values(Reading{" 2.5 \n", kPoint, true, 2.5f}, Reading{"2", kPoint, true, 2},
                      Reading{"-1,234.5", kPoint, true, -1234.5f}, Reading{"+3e2", kPoint, true, 300},
                      Reading{"1.5E-1", kPoint, true, 0.15f}, Reading{".5", kPoint, true, 0.5f},
                      Reading{"2.", kPoint, true, 2}, Reading{"2,5", kComma, true, 2.5f},
                      Reading{"1.234,5", kComma, true, 1234.5f}, Reading{"\t10\r\n", kComma, true, 10},
                      Reading{"1.0.0", kPoint, false, 0}, Reading{"", kPoint, false, 0},
                      Reading{"   ", kPoint, false, 0}, Reading{"abc", kPoint, false, 0},
                      Reading{"2.5x", kPoint, false, 0}, Reading{",5", kPoint, false, 0},
                      Reading{"1e", kPoint, false, 0}, Reading{"1e999", kPoint, false, 0},
                      Reading{"2.5", kComma, true, 25}, Reading{"- 2", kPoint, false, 0},
                      Reading{"nan", kPoint, false, 0}, Reading{"inf", kPoint, false, 0}));

}  // namespace
}  // namespace snip::test
