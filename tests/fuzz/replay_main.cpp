// Runs a fuzz entry over every seed given on the command line (files, or
// folders whose files, in every subfolder too, are all seeds), then over deterministic mutations of
// them (byte flips, cuts, splices): the fuzzers' corpus as a plain test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path seed(argv[i]);
        if (std::filesystem::is_directory(seed)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(seed))
                if (entry.is_regular_file()) corpus.push_back(Read(entry.path()));
        } else {
            corpus.push_back(Read(seed));
        }
    }
    if (corpus.empty()) corpus.push_back("{}");
    std::mt19937 rng(7);
    auto run = [](const std::string& s) {
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    for (auto& c : corpus) run(c);
    const char tokens[] = "{}[]\",:0123456789-.etrufalsn/\\${}# \n";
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
