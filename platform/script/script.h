#pragma once
// Scripted play: one command per line. A line whose first non-blank character
// is '#' is a comment, and so is the rest of a line from a '#' that stands
// alone after a blank (" # note"); "#TAG" is a target, not a comment.
// Words are separated by blanks; "double quotes" keep blanks in one word.
// `expect log` and `expect nolog` take the rest of the line as their text,
// '#' included, without the blanks at its ends; in "double quotes" the text
// keeps them.
#include <string>
#include <vector>

namespace snip {

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;  // words[0] is the verb
    std::string rest;                // the line after `expect log` / `expect nolog`
};

// Parses a whole script; on a problem returns false with "FILE:LINE: message".
bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace snip
