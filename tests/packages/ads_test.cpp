// The simulated ad services: what loads when (in real seconds, whatever the time scale), what a shown ad
// covers, the playback flag of a video, and the switches that turn every ad off.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/runtime/frame_loop.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/ads_switch.h"
#include "packages/ads/simulated_mediation.h"
#include "packages/ads/simulated_video.h"
#include "support/engine_test.h"

namespace {

// Steps the simulated mediation and video through frames of 0.1 s and reads their state just
// before and just after each expected change. Time moves only through pass(), so a test decides
// exactly how long an ad has been loading or showing. The ads switch and two environment settings
// are shared by the whole process; the fixture clears the settings before and after each test so
// that neither the machine's values nor another test's leak in.
struct AdsTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        unsetenv(ads::kAdsSetting);
        unsetenv(ads::kAppKeySetting);
    }
    void TearDown() override { SetUp(); }
    /// Real seconds pass (frames of 0.1 s; no scene is needed).
    static void pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product a hair below a whole
        // number would lose a frame to the cast; 2.9 s has to give 29.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine::FrameLoop::frame(0.1f);
    }
};

// A sum equals a bitwise or only while the types share no bits.
constexpr int kStartMask = ads::INTERSTITIAL + ads::BANNER + ads::REWARDED_VIDEO;

TEST_F(AdsTest, StartMaskHoldsTheThreeAdTypesAndNoOther) {
    EXPECT_EQ(kStartMask, 135);
    EXPECT_TRUE(ads::maskHas(kStartMask, ads::INTERSTITIAL));
    EXPECT_TRUE(ads::maskHas(kStartMask, ads::BANNER));
    EXPECT_TRUE(ads::maskHas(kStartMask, ads::REWARDED_VIDEO));
    EXPECT_FALSE(ads::maskHas(ads::BANNER, ads::INTERSTITIAL));
    EXPECT_FALSE(ads::maskHas(1, ads::INTERSTITIAL));
}

TEST_F(AdsTest, InterstitialLoadsAFewRealSecondsAfterStartUpEvenWhilePaused) {
    // Load time, then display time, in seconds. With a load time of 3, the checks at 2.9 and 3.1
    // sit on either side of it.
    ads::SimulatedMediation m({3.0, 5.0});
    EXPECT_FALSE(m.isLoaded(ads::INTERSTITIAL));
    m.initialize("key", kStartMask);
    // Game time stands still from here, while the frames still bring real seconds.
    engine::Time::setTimeScale(0);
    pass(2.9);
    EXPECT_FALSE(m.isLoaded(ads::INTERSTITIAL));
    pass(0.2);
    EXPECT_TRUE(m.isLoaded(ads::INTERSTITIAL));
}

TEST_F(AdsTest, AShownInterstitialCoversTheScreenUntilClosedThenTheNextOneLoads) {
    ads::SimulatedMediation m({1.0, 5.0});
    EXPECT_FALSE(m.show(ads::INTERSTITIAL));  // nothing loaded before start-up
    m.initialize("key", kStartMask);
    pass(1.1);
    ASSERT_TRUE(m.show(ads::INTERSTITIAL));
    EXPECT_TRUE(m.covering());
    EXPECT_FALSE(m.isLoaded(ads::INTERSTITIAL));
    // These two seconds exceed the load time of 1. That nothing is loaded 0.9 s after the close
    // shows that the next load counts from the close, not from the show.
    pass(2);
    m.close();
    EXPECT_FALSE(m.covering());
    pass(0.9);
    EXPECT_FALSE(m.isLoaded(ads::INTERSTITIAL));
    pass(0.2);
    EXPECT_TRUE(m.isLoaded(ads::INTERSTITIAL));
}

TEST_F(AdsTest, AnInterstitialNotClosedEndsAfterItsDisplayTime) {
    ads::SimulatedMediation m({1.0, 5.0});
    m.initialize("key", kStartMask);
    pass(1.1);
    ASSERT_TRUE(m.show(ads::INTERSTITIAL));
    // Together with the next step this brackets the display time of 5 s.
    pass(4.9);
    EXPECT_TRUE(m.covering());
    pass(0.2);
    EXPECT_FALSE(m.covering());
}

TEST_F(AdsTest, NothingLoadsWithoutAKeyOrOutsideTheMaskOrWithAdsOff) {
    struct Case {
        const char* what;
        const char* key;
        int mask;
        bool switchOff;
        const char* environment;
    };
    // A null environment leaves the setting unset. Each row has a single reason for not loading,
    // with everything else in order.
    const Case cases[] = {
        {"empty key", "", kStartMask, false, nullptr},      {"banner only", "key", ads::BANNER, false, nullptr},
        {"switched off", "key", kStartMask, true, nullptr}, {"environment off", "key", kStartMask, false, "off"},
        {"environment 0", "key", kStartMask, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the environment value that the previous row may have set.
        SetUp();
        ads::setEnabled(!c.switchOff);
        if (c.environment) setenv(ads::kAdsSetting, c.environment, 1);
        ads::SimulatedMediation m({1.0, 5.0});
        m.initialize(c.key, c.mask);
        // Ten times the load time, so an ad that was merely late would show up.
        pass(10);
        EXPECT_FALSE(m.isLoaded(ads::INTERSTITIAL));
        EXPECT_FALSE(m.show(ads::INTERSTITIAL));
    }
    // The empty-key row may have logged the same complaint; clearing first lets the count of one
    // stand for this start alone.
    engine::Log::clear();
    ads::SimulatedMediation m;
    m.initialize("", kStartMask);
    ASSERT_EQ(engine::Log::diagnostics().size(), 1u);
    EXPECT_NE(engine::Log::diagnostics()[0].find("without an application key"), std::string::npos);
}

TEST_F(AdsTest, MediationRemembersWhatItWasToldInOrder) {
    ads::SimulatedMediation m;
    m.disableNetwork("inmobi");
    m.disableNetwork("yandex");
    m.initialize("android-key", kStartMask);
    EXPECT_EQ(m.disabledNetworks(), (std::vector<std::string>{"inmobi", "yandex"}));
    EXPECT_EQ(m.appKey(), "android-key");
    EXPECT_EQ(m.adTypes(), 135);
    EXPECT_EQ(m.startCount(), 1);
}

TEST_F(AdsTest, EnvironmentReplacesTheDesignersApplicationKeyWhenSet) {
    EXPECT_EQ(ads::applicationKey("designer"), "designer");
    // An empty value counts as not set, so the designer's key stays.
    setenv(ads::kAppKeySetting, "", 1);
    EXPECT_EQ(ads::applicationKey("designer"), "designer");
    setenv(ads::kAppKeySetting, "override", 1);
    EXPECT_EQ(ads::applicationKey("designer"), "override");
}

TEST_F(AdsTest, VideoIsReadyAfterStartThenShowsForItsPlaybackAndIsReadyAgainLater) {
    // Loading takes 2 s and playback 4 s. Unlike the mediation, the video needs no start call:
    // loading begins with construction.
    ads::SimulatedVideo v({2.0, 4.0});
    EXPECT_FALSE(v.isReady());
    EXPECT_FALSE(v.play());
    pass(2.1);
    ASSERT_TRUE(v.isReady());
    ASSERT_TRUE(v.play());
    EXPECT_EQ(v.playCount(), 1);
    EXPECT_TRUE(v.isShowing());
    EXPECT_FALSE(v.isReady());
    pass(3.9);
    EXPECT_TRUE(v.isShowing());
    pass(0.2);
    EXPECT_FALSE(v.isShowing());
    // More than 4 s have passed since play(), twice the load time, so the next load must count
    // from the end of playback.
    EXPECT_FALSE(v.isReady());
    pass(2.0);
    EXPECT_TRUE(v.isReady());
}

TEST_F(AdsTest, NoVideoIsEverReadyWithAdsOff) {
    ads::setEnabled(false);
    ads::SimulatedVideo v({0.5, 4.0});
    // Ten times the load time of 0.5 s.
    pass(5);
    EXPECT_FALSE(v.isReady());
    EXPECT_FALSE(v.play());
    EXPECT_FALSE(v.isShowing());
}

}  // namespace
