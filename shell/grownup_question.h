#pragma once
// The question of the grown-up gate: five numbers written in words ("four,
// nine, one, seven, two"), to be tapped in that order on number keys that
// show digits. Reading the words is the skill a young child lacks.
#include <array>
#include <random>
#include <string>

namespace snip {

constexpr int kGateDigits = 5;

// The digits asked for, as the characters '0'..'9'.
using GateAnswer = std::array<char, kGateDigits>;

// A fresh answer: each digit differs from the one before it (so tapping one
// key over and over fails at the second tap), and the whole answer differs
// from `previous` (so every question is new). 10 * 9^4 = 65,610 answers.
GateAnswer NewGateAnswer(std::mt19937& random, const GateAnswer& previous);

// "Tap these numbers:\nfour, nine, one, seven, two"
std::string GateQuestionText(const GateAnswer& answer);

}  // namespace snip
