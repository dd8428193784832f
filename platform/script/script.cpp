/*
 * Splits a script into commands, one for each line that holds words, reading character by
 * character with one flag for being inside quotes and one for being inside a word. Skipped lines
 * still count, so a command's line number matches the text. Commands are appended as they are
 * read, so those before a bad line stay in the list when parsing fails.
 */
#include "platform/script/script.h"

#include <sstream>

namespace snip {
namespace {

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline splits only at '\n', so a CRLF ending would otherwise leave '\r' in the last
        // word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#') continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string word;
        bool quoted = false, inWord = false;
        size_t i = first;
        for (; i < raw.size(); ++i) {
            char ch = raw[i];
            if (quoted) {
                if (ch == '"') quoted = false;
                else word += ch;
                continue;
            }
            if (ch == '"') {
                quoted = inWord = true;
                continue;
            }
            if (ch == ' ' || ch == '\t') {
                if (inWord) cmd.words.push_back(word);
                word.clear();
                inWord = false;
                // `expect log TEXT`: the rest of the line is the text, as written.
                if (cmd.words.size() == 2 && cmd.words[0] == "expect" &&
                    (cmd.words[1] == "log" || cmd.words[1] == "nolog")) {
                    // Taken from the raw line, so quotes and # inside the text survive: expect log
                    // a "b" # c gives a "b" # c.
                    cmd.rest = Trimmed(raw.substr(i + 1));
                    if (cmd.rest.size() >= 2 && cmd.rest.front() == '"' && cmd.rest.back() == '"')
                        cmd.rest = cmd.rest.substr(1, cmd.rest.size() - 2);
                    i = raw.size();
                    break;
                }
                continue;
            }
            // Only a # standing alone starts a trailing comment: tap #3 # note gives tap and #3.
            if (ch == '#' && !inWord && (i + 1 == raw.size() || raw[i + 1] == ' ' || raw[i + 1] == '\t')) break;
            word += ch;
            inWord = true;
        }
        if (quoted) {
            error = file + ":" + std::to_string(lineNo) + ": a quote is not closed";
            return false;
        }
        if (inWord) cmd.words.push_back(word);
        if (!cmd.words.empty()) out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace snip
