// How play scripts are read: words, quotes, comments and #TAG targets.
#include <gtest/gtest.h>

#include "platform/script/script.h"

namespace snip {
namespace {

struct ParseCase {
    const char* line;
    std::vector<std::string> words;
    std::string rest;
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, SplitsALineIntoWords) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(ParseScript(GetParam().line, "t.play", out, error)) << error;
    // No words expected means that the line must give no command at all, not a command with an
    // empty word list.
    if (GetParam().words.empty()) {
        EXPECT_TRUE(out.empty());
        return;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].words, GetParam().words);
    EXPECT_EQ(out[0].rest, GetParam().rest);
    EXPECT_EQ(out[0].line, 1);
}

// A # followed by a space opens a comment, while one joined to a name is a tag: "wait 1.5 #
// seconds" gives two words, "tap #bluecollission" keeps its target. After "expect log" and "expect
// nolog" the text is not split but goes to rest, where a # stays. Its outer spaces are trimmed
// unless quotes hold them. A tab or a closing carriage return counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParse,
    ::testing::Values(
        ParseCase{"tap Canvas/Play", {"tap", "Canvas/Play"}, ""},
        ParseCase{"   # a whole-line comment", {}, ""},
        ParseCase{"wait 1.5 # seconds", {"wait", "1.5"}, ""},
        ParseCase{"tap #bluecollission", {"tap", "#bluecollission"}, ""},
        ParseCase{"drag #RedPoint through A B 2", {"drag", "#RedPoint", "through", "A", "B", "2"}, ""},
        ParseCase{"call Menu GotoScene.SceneName \"Level 2\"", {"call", "Menu", "GotoScene.SceneName", "Level 2"}, ""},
        ParseCase{"expect log  Prefs: kept it # as is  ", {"expect", "log"}, "Prefs: kept it # as is"},
        ParseCase{"expect nolog \" quoted text \"", {"expect", "nolog"}, " quoted text "},
        ParseCase{"expect log", {"expect", "log"}, ""},
        ParseCase{"\ttap\tX\r", {"tap", "X"}, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ScriptParse, KeepsLineNumbersAndRefusesAnOpenQuote) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(ParseScript("# first\n\nwait 1\nquit\n", "t.play", out, error));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].line, 4);
    out.clear();
    EXPECT_FALSE(ParseScript("wait 1\ntap \"Canvas\n", "t.play", out, error));
    // The message names the line where the quote was opened, counted from 1.
    EXPECT_EQ(error, "t.play:2: a quote is not closed");
}

}  // namespace
}  // namespace snip
