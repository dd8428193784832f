#pragma once
// Two generations of saved preferences, "old" and "new", as the store really
// writes them, for laying out the files a crash or damage leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace snip::test {

enum class Generation { kNone, kOld, kNew };

struct SavedBytes {
    std::string oldFile;
    std::string newFile;
};

// old: SoundMute "False", Counter 1. new: SoundMute "True", Counter 2, PolicyAgreed 1.
inline SavedBytes MakeSavedBytes() {
    TempFolder folder;
    PrefsStore store(folder.path());
    store.SetString("SoundMute", "False");
    store.SetInt("Counter", 1);
    SavedBytes b;
    b.oldFile = ReadBytes(folder.path() / PrefsStore::kMainName);
    store.SetString("SoundMute", "True");
    store.SetInt("Counter", 2);
    store.SetInt("PolicyAgreed", 1);
    b.newFile = ReadBytes(folder.path() / PrefsStore::kMainName);
    return b;
}

inline void ExpectGeneration(const PrefsStore& store, Generation g) {
    switch (g) {
        case Generation::kNone:
            EXPECT_FALSE(store.HasKey("SoundMute"));
            EXPECT_FALSE(store.HasKey("Counter"));
            EXPECT_FALSE(store.HasKey("PolicyAgreed"));
            break;
        case Generation::kOld:
            EXPECT_EQ(store.GetString("SoundMute"), "False");
            EXPECT_EQ(store.GetInt("Counter"), 1);
            EXPECT_FALSE(store.HasKey("PolicyAgreed"));
            break;
        case Generation::kNew:
            EXPECT_EQ(store.GetString("SoundMute"), "True");
            EXPECT_EQ(store.GetInt("Counter"), 2);
            EXPECT_EQ(store.GetInt("PolicyAgreed"), 1);
            break;
    }
}

}  // namespace snip::test
