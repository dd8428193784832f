// Runs the fuzz entry over every file given on the command line, then over
// deterministic mutations of them (byte flips, cuts, splices).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        corpus.push_back(b.str());
    }
    if (corpus.empty()) corpus.push_back("{}");
    std::mt19937 rng(7);
    auto run = [](const std::string& s) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    for (auto& c : corpus) run(c);
    const char tokens[] = "{}[]\",:0123456789-.etrufalsn/\\${}";
    for (int round = 0; round < 3000; ++round) {
        std::string s = corpus[rng() % corpus.size()];
        int edits = 1 + rng() % 8;
        for (int e = 0; e < edits && !s.empty(); ++e) {
            size_t at = rng() % s.size();
            switch (rng() % 4) {
                case 0: s[at] = tokens[rng() % (sizeof tokens - 1)]; break;
                case 1: s.erase(at, 1 + rng() % 16); break;
                case 2: s.insert(at, corpus[rng() % corpus.size()].substr(0, 1 + rng() % 64)); break;
                default: s.resize(at); break;
            }
        }
        run(s);
    }
    std::printf("replayed %zu seeds and 3000 mutations\n", corpus.size());
    return 0;
}
