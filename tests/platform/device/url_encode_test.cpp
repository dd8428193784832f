/*
 * Checks percent-encoding byte by byte against a table, then joins the encoder to the address
 * check: whatever bytes a value holds, its encoded form must give a query that the check accepts.
 */
#include "platform/device/url_encode.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/url_check.h"

namespace snip {
namespace {

TEST(UrlEncodeComponent, KeepsUnreservedAndEncodesEveryOtherByte) {
    const struct {
        // A std::string, so that the last case can hold a NUL byte, with its length given.
        std::string in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"k=v&x=y", "k%3Dv%26x%3Dy"},
        {"/?#[]@", "%2F%3F%23%5B%5D%40"},
        {"!$'()*,;", "%21%24%27%28%29%2A%2C%3B"},
        {"%41", "%2541"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"é🧵", "%C3%A9%F0%9F%A7%B5"},
        {std::string("\0\n\x7f\xff", 4), "%00%0A%7F%FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UrlEncodeComponent(c.in), c.out);
    }
}

TEST(UrlEncodeComponent, AnyValueMakesAnOpenableQuery) {
    std::string everyByte;
    // Counts in int, since a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    EXPECT_EQ(UrlProblem("https://example.com/search?q=" + UrlEncodeComponent(everyByte)), "");
}

}  // namespace
}  // namespace snip
