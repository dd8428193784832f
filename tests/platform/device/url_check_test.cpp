// Which addresses the game hands to the browser, and the log line for each it
// refuses.
#include "platform/device/url_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device/device.h"
#include "platform/device/log.h"

namespace snip {
namespace {

TEST(UrlCheck, AcceptsPlainWebAddresses) {
    // The scheme may be in any case, and a query may hold shell characters such as ; $ ( ) and
    // quotes: they are ordinary address text as long as no shell reads them.
    for (const char* url : {"http://example.com", "https://example.com/", "HTTPS://Example.COM/Path",
                            "https://shop.example.com:8443/a/b?x=1&y=%20z#top", "http://192.168.0.1/",
                            "https://[2001:db8::1]:443/p", "https://e.com/?a=1;rm$IFS-rf$IFS.&b=$(id)'*'"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(UrlProblem(url), "");
    }
}

struct Refusal {
    // A std::string and not a C string, because one case holds a NUL byte in the middle.
    std::string url;
    // Only a part of the expected message; the test searches for it.
    const char* problem;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, with
// control bytes escaped, instead of dumping the bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << ::testing::PrintToString(r.url); }

class UrlRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(UrlRefusalTest, RefusesWithALogLineAndStartsNothing) {
    const Refusal& r = GetParam();
    EXPECT_NE(UrlProblem(r.url).find(r.problem), std::string::npos) << UrlProblem(r.url);

    Device device(DeviceSettings{});
    LogCapture log;
    // Keeps the expected refusal off the console; the capture still receives the line.
    SetLogToStderr(false);
    EXPECT_FALSE(device.OpenURL(r.url));
    // Switched back before the ASSERT below, which leaves the function when it fails and would
    // otherwise keep the log silent for later tests.
    SetLogToStderr(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(log.Lines()[0].rfind("Device: not opening \"", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(r.problem), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos);
}

const Refusal kRefusals[] = {
    {"", "the address is empty"},
    {"file:///etc/passwd", "only http:// and https://"},
    {"javascript:alert(1)", "only http:// and https://"},
    {"ftp://example.com/file", "only http:// and https://"},
    {"mailto:someone@example.com", "only http:// and https://"},
    {"httpx://example.com", "only http:// and https://"},
    {"//example.com", "only http:// and https://"},
    {"-h", "only http:// and https://"},
    {"http://a b", "character 0x20 at 8"},
    {"https://x\n", "character 0x0A at 9"},
    {"https://x/\x7f", "character 0x7F at 10"},
    {std::string("https://x/\0y", 12), "character 0x00 at 10"},
    {"https://exämple.com", "character 0xC3 at 10"},
    {"https://e.com/?a=1;rm -rf x&b=$(id)", "character 0x20 at 21"},
    {"https://e.com/`id`", "character 0x60"},
    {"https://e.com/\"x\"", "character 0x22"},
    {"https://e.com/a|b", "character 0x7C"},
    {"https://e.com/%2", "'%' at 14 is not followed by two hex digits"},
    {"https://e.com/%zz", "'%' at 14 is not followed by two hex digits"},
    {"https://", "the host is empty"},
    {"https:///path", "the host is empty"},
    {"https://:80/", "the host is empty"},
    {"https://[]/", "the host is empty"},
    {"https://user:pw@example.com/", "a user name before the host is not allowed"},
    {"https://exa_mple.com/", "the host may hold only letters, digits, '-' and '.'"},
    {"https://example.com:/", "the port must be 1 to 5 digits"},
    {"https://example.com:123456/", "the port must be 1 to 5 digits"},
    {"https://example.com:8x/", "the port must be 1 to 5 digits"},
    {"https://[::1/", "the IPv6 host has no closing ']'"},
    {"https://[::g]/", "the IPv6 host has a character other than"},
    {"https://[::1]x/", "unexpected text after the IPv6 host"},
    {"https://example.com/" + std::string(kMaxUrlLength, 'a'), "characters, more than 2048"},
};

INSTANTIATE_TEST_SUITE_P(Addresses, UrlRefusalTest, ::testing::ValuesIn(kRefusals));

TEST(UrlCheck, LongestAllowedAddressIsAccepted) {
    const std::string prefix = "https://example.com/";
    // The prefix has 20 characters, so 2028 more reach the limit of 2048 exactly; the limit itself
    // is still allowed.
    EXPECT_EQ(UrlProblem(prefix + std::string(kMaxUrlLength - prefix.size(), 'a')), "");
}

TEST(UrlForLog, ShowsControlBytesAndCutsLongAddresses) {
    EXPECT_EQ(UrlForLog("https://x\n\t\xff"), "https://x\\x0A\\x09\\xFF");
    // The first 120 characters are kept, and the number given is the full length, not the count
    // that was cut.
    EXPECT_EQ(UrlForLog(std::string(130, 'a')), std::string(120, 'a') + "... (130 characters)");
}

}  // namespace
}  // namespace snip
