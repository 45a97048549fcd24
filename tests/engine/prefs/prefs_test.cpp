// The saved-key cache in front of a store that refuses writes (a full disk, a store another program holds).
#include "engine/prefs/prefs.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

using namespace engine;

namespace {

/// Refuses every write; with `yieldsWhenWaited`, takes them once the exit path says it may wait.
class RefusingStore : public PrefsStore {
public:
    // Keeps references to the caller's containers and not copies, so a test can still read them
    // once the store is gone. They must outlive the store.
    RefusingStore(std::vector<size_t>& attempts, std::map<std::string, PrefValue, std::less<>>& kept,
                  bool yieldsWhenWaited)
        : attempts_(attempts), kept_(kept), yields_(yieldsWhenWaited) {}
    std::map<std::string, PrefValue, std::less<>> loadAll() override { return {}; }
    bool write(const std::vector<std::pair<std::string, PrefValue>>& changes) override {
        // Counted before the decision, so refused attempts are in the record too, each with the
        // number of keys it offered.
        attempts_.push_back(changes.size());
        if (!waited_) return false;
        for (auto& [k, v] : changes) kept_[k] = v;
        return true;
    }
    // Without yielding this leaves the flag false, so even the last write at closing is refused.
    void waitForOthers() override { waited_ = yields_; }
    std::string location() const override { return "the full disk"; }

private:
    std::vector<size_t>& attempts_;
    std::map<std::string, PrefValue, std::less<>>& kept_;
    bool yields_, waited_ = false;
};

struct PrefsTest : testsupport::EngineTest {
    std::vector<size_t> attempts;
    std::map<std::string, PrefValue, std::less<>> kept;
    void openRefusing(bool yieldsWhenWaited) {
        Prefs::open(std::make_unique<RefusingStore>(attempts, kept, yieldsWhenWaited));
    }
};

TEST_F(PrefsTest, RefusedWritesMergeByKeyAndThoseLostAtCloseAreNamed) {
    openRefusing(false);
    // Both keys change in every round, since i % 3 never repeats its last value, so each frame has
    // two changed keys to offer. Merging has to keep the pending list at two, with the last value
    // of each: 999 for "cash".
    for (int i = 0; i < 1000; ++i) {
        Prefs::setInt("cash", i);
        Prefs::setString("name", "Bus " + std::to_string(i % 3));
        frames(1);
    }
    EXPECT_EQ(Prefs::pendingCount(), 2u) << "one entry per key, however long the store refuses";
    EXPECT_EQ(attempts, std::vector<size_t>(1000, 2)) << "every frame tries the two keys once";
    EXPECT_EQ(Prefs::getInt("cash"), 999) << "the cache serves what is pending";

    // False tells the caller that keys were lost. The pending ones are dropped all the same, so
    // nothing leaks into the next store.
    EXPECT_FALSE(Prefs::close());
    EXPECT_EQ(
        diagnosticsWith("saved keys: 2 key(s) could not be written to the full disk and are lost: \"cash\", \"name\""),
        1u);
    EXPECT_EQ(Prefs::pendingCount(), 0u);
    EXPECT_FALSE(Prefs::hasKey("cash"));
}

TEST_F(PrefsTest, TheLastWriteAtCloseMayWaitForTheStore) {
    openRefusing(true);
    Prefs::setFloat("tilt", 0.5f);
    // These three frames are refused because nothing has allowed waiting yet; only closing calls
    // waitForOthers, after which the same pending key is accepted.
    frames(3);
    EXPECT_TRUE(Prefs::close());
    EXPECT_EQ(kept.at("tilt"), PrefValue(0.5f));
    EXPECT_EQ(diagnosticsWith("are lost"), 0u);
}

TEST_F(PrefsTest, ALongListOfLostKeysNamesTheFirstAndCountsTheRest) {
    openRefusing(false);
    // Starting at 10 gives each name two digits, so sorting by text matches the counting order,
    // k10 to k29. Eight names are printed and 20 - 8 = 12 are counted.
    for (int i = 0; i < 20; ++i) Prefs::setInt("k" + std::to_string(i + 10), i);
    Prefs::open(nullptr);  // opening another store closes this one the same way
    EXPECT_EQ(
        diagnosticsWith("20 key(s) could not be written to the full disk and are lost: \"k10\", \"k11\", \"k12\", "
                        "\"k13\", \"k14\", \"k15\", \"k16\", \"k17\" and 12 more"),
        1u);
}

}  // namespace
