#pragma once
// Reading the words of a script command: numbers written in full, and a
// value or argument that is the rest of the line.
#include <cstddef>
#include <string>
#include <vector>

namespace snip {

// A finite number that is the whole word ("0.25", "-3"); false for "xyz", "1s", "", "inf".
bool ParseNumber(const std::string& word, double& out);
// A whole number that fits an int.
bool ParseInt(const std::string& word, int& out);
// words[from], words[from + 1]... joined by single blanks.
std::string Joined(const std::vector<std::string>& words, size_t from);

}  // namespace snip
