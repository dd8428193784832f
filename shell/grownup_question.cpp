#include "shell/grownup_question.h"

namespace snip {
namespace {

const char* const kWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Uniform in [0, n) without the modulo bias of random() % n.
int Below(std::mt19937& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

}  // namespace

GateAnswer NewGateAnswer(std::mt19937& random, const GateAnswer& previous) {
    GateAnswer a{};
    do {
        a[0] = static_cast<char>('0' + Below(random, 10));
        for (int i = 1; i < kGateDigits; ++i) {
            // One of the nine digits other than the one before.
            const int d = Below(random, 9);
            const int before = a[i - 1] - '0';
            a[i] = static_cast<char>('0' + (d >= before ? d + 1 : d));
        }
    } while (a == previous);
    return a;
}

std::string GateQuestionText(const GateAnswer& answer) {
    std::string s = "Tap these numbers:\n";
    for (int i = 0; i < kGateDigits; ++i) s += std::string(i ? ", " : "") + kWords[answer[i] - '0'];
    return s;
}

}  // namespace snip
