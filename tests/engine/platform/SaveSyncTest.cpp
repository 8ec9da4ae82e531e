// In the browser a change reaches lasting storage only when the platform hears of it: every
// committed preference change and every save file written must say so, a transaction once, when
// it commits (not for each change inside, which would copy half a transaction).
#include <gtest/gtest.h>

#include <string>

#include "PrefsFixture.h"
#include "engine/platform/SaveSync.h"

namespace {

class SaveSyncTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        engine::PlayerPrefs::GetInt("warm-up", 0);  // opening the store writes nothing of ours
        engine::SaveSync::SetObserver([this] { ++_changes; });
        _changes = 0;
    }
    void TearDown() override {
        engine::SaveSync::SetObserver(nullptr);
        PrefsFixture::TearDown();
    }
    int _changes = 0;
};

TEST_F(SaveSyncTest, EveryCommittedChangeIsAnnounced) {
    struct Case {
        const char* what;
        void (*change)();
    };
    const Case cases[] = {
        {"SetInt", [] { engine::PlayerPrefs::SetInt("coins", 30); }},
        {"SetFloat", [] { engine::PlayerPrefs::SetFloat("volume", 0.5f); }},
        {"SetString", [] { engine::PlayerPrefs::SetString("name", "Kes"); }},
        {"DeleteKey", [] { engine::PlayerPrefs::DeleteKey("coins"); }},
        {"DeleteAll", [] { engine::PlayerPrefs::DeleteAll(); }},
        {"Save", [] { engine::PlayerPrefs::Save(); }},
        {"a save file",
         [] {
             ASSERT_TRUE(engine::Storage::WriteFileAtomic(engine::Storage::DataFolder() + "/hs.dat", "x"));
         }},
    };
    for (const Case& c : cases) {
        const int before = _changes;
        c.change();
        EXPECT_GE(_changes, before + 1) << c.what;
    }
}

TEST_F(SaveSyncTest, ATransactionIsAnnouncedOnceWhenItCommits) {
    {
        engine::PlayerPrefs::Transaction t;
        engine::PlayerPrefs::SetInt("coins", 10);
        engine::PlayerPrefs::SetInt("level", 3);
        EXPECT_EQ(_changes, 0) << "nothing is kept before the transaction commits";
    }
    EXPECT_EQ(_changes, 1);
}

TEST_F(SaveSyncTest, AFailedWriteIsNotAnnounced) {
    EXPECT_FALSE(
        engine::Storage::WriteFileAtomic(engine::Storage::DataFolder() + "/no/such/folder/hs.dat", "x"));
    EXPECT_EQ(_changes, 0);
}

}  // namespace
