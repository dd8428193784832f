// The world's record of live objects: whatever order pointers come and go in,
// it must answer as a plain set would, or a destroyed object reads as alive.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/pointer_set.h"

namespace snip::test {
namespace {

TEST(PointerSetTest, AnswersAsAPlainSetThroughInsertsAndErasesInAnyOrder) {
    // Nine inserts to one erase keep the set near its fullest, where runs of
    // taken slots are long and wrap past the array's end. Where a pointer's
    // slot falls depends on its address, so the pointers are taken from one
    // array at several spacings and starts.
    std::vector<int> memory(1 << 17);
    for (const int spacing : {1, 6, 40})
        for (const int pool : {47, 95, 190})
            for (const int start : {0, 333, 7777}) {
                PointerSet<int> set;
                std::unordered_set<const int*> expected;
                std::mt19937 random(static_cast<unsigned>(pool * start + spacing));
                for (int step = 0; step < 20'000; ++step) {
                    const int* p = &memory[start + (random() % pool) * spacing];
                    const std::string where = "spacing " + std::to_string(spacing) + ", pool " +
                                              std::to_string(pool) + ", start " + std::to_string(start) +
                                              ", step " + std::to_string(step);
                    if (random() % 10 != 0) {
                        ASSERT_EQ(set.insert(p), expected.insert(p).second) << where;
                    } else {
                        ASSERT_EQ(set.erase(p), expected.erase(p) == 1) << where;
                    }
                    ASSERT_EQ(set.size(), expected.size()) << where;
                    if (step % 13 == 0) {
                        for (int i = 0; i < pool; ++i) {
                            const int* q = &memory[start + i * spacing];
                            ASSERT_EQ(set.count(q), expected.count(q)) << where;
                        }
                    }
                }
            }
}

TEST(PointerSetTest, EmptiedAndRefilledAsAScenePassesThrough) {
    std::vector<int> scene(5000);
    PointerSet<int> set;
    for (int round = 0; round < 3; ++round) {
        for (const int& t : scene) EXPECT_TRUE(set.insert(&t));
        EXPECT_FALSE(set.insert(&scene[17]));
        for (const int& t : scene) ASSERT_EQ(set.count(&t), 1u);
        for (const int& t : scene) EXPECT_TRUE(set.erase(&t));
        EXPECT_EQ(set.size(), 0u);
        EXPECT_EQ(set.count(&scene[17]), 0u);
        EXPECT_FALSE(set.erase(&scene[17]));
    }
    EXPECT_EQ(set.count(nullptr), 0u);
    EXPECT_FALSE(set.erase(nullptr));
}

}  // namespace
}  // namespace snip::test
