// The ad hooks: the start-up of the mediation service with the platform's key, and the interstitial that an
// object shows when it is first created, only if one is loaded by then.
#include <gtest/gtest.h>

#include "engine/platform/runtime_platform.h"
#include "game/menus/ads/inizialization.h"
#include "game/menus/ads/inter_ads.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/simulated_mediation.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

struct AdHooksTest : MenuTest {
    ads::SimulatedMediation* service = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        auto s = std::make_unique<ads::SimulatedMediation>(ads::SimulatedMediation::Timing{3.0, 5.0});
        // The raw pointer is taken before the move, since s is empty afterwards; the fixture reads
        // the installed service through it without owning it.
        service = s.get();
        ads::installMediation(std::move(s));
    }
    // The platform override and the environment variable belong to the whole process, so they are
    // cleared here before a later test can see them.
    void TearDown() override {
        engine::overrideRuntimePlatform(std::nullopt);
        unsetenv(ads::kAppKeySetting);
        MenuTest::TearDown();
    }
    // Fills in the component and leaves the start itself to go(Splash), which the tests call next.
    // The two keys differ so that a test can tell which one was picked.
    Inizialization& startUp(bool disableTwo) {
        auto& init = object("Ads").addComponent<Inizialization>();
        init.Android_KEY = "android-key";
        init.IOS_KEY = "ios-key";
        init.DisableInmobiAndYandex = disableTwo;
        return init;
    }
};

TEST_F(AdHooksTest, StartUpUsesThePlatformsKeyAndTheThreeAdTypes) {
    struct Case {
        engine::RuntimePlatform platform;
        const char* key;
    };
    const Case cases[] = {{engine::RuntimePlatform::Android, "android-key"},
                          {engine::RuntimePlatform::IPhone, "ios-key"},
                          {engine::RuntimePlatform::Linux, "android-key"},
                          {engine::RuntimePlatform::Windows, "android-key"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Runs the set-up again so that each platform gets a new service; with a shared one
        // startCount() would grow past 1.
        SetUp();
        engine::overrideRuntimePlatform(c.platform);
        startUp(false);
        go(Splash);
        EXPECT_TRUE(service->disabledNetworks().empty());
        EXPECT_EQ(service->appKey(), c.key);
        EXPECT_EQ(service->adTypes(), 135);
        EXPECT_EQ(service->startCount(), 1);
    }
}

TEST_F(AdHooksTest, StartUpSwitchesTheTwoNetworksOffFirstWhenAsked) {
    startUp(true);
    go(Splash);
    EXPECT_EQ(service->disabledNetworks(), (std::vector<std::string>{"inmobi", "yandex"}));
    EXPECT_EQ(service->startCount(), 1);
}

TEST_F(AdHooksTest, TheEnvironmentsKeyReplacesTheScenesKey) {
    setenv(ads::kAppKeySetting, "from-the-environment", 1);
    startUp(false);
    go(Splash);
    EXPECT_EQ(service->appKey(), "from-the-environment");
}

TEST_F(AdHooksTest, AnInterstitialShowsOnlyWhenLoadedAtItsObjectsCreation) {
    startUp(false);
    // Both panels start inactive, which puts off their creation step until the first
    // setActive(true), so the test chooses the moment at which each one looks for an ad.
    engine::Object& early = object("EarlyPanel", nullptr, false);
    early.addComponent<InterADS>();
    engine::Object& late = object("LatePanel", nullptr, false);
    late.addComponent<InterADS>();
    go(Splash);

    early.setActive(true);  // created before anything has loaded
    EXPECT_FALSE(service->covering());
    seconds(3.5f);
    ASSERT_TRUE(service->isLoaded(ads::INTERSTITIAL));
    early.setActive(false);
    early.setActive(true);  // shown again: its creation step does not run again
    EXPECT_FALSE(service->covering());

    // This panel's first activation finds an ad ready, and showing it uses it up, so isLoaded()
    // turns false.
    late.setActive(true);
    EXPECT_TRUE(service->covering());
    EXPECT_FALSE(service->isLoaded(ads::INTERSTITIAL));
}

TEST_F(AdHooksTest, WithAdsOffNoInterstitialEverShows) {
    ads::setEnabled(false);
    startUp(false);
    engine::Object& panel = object("Panel", nullptr, false);
    panel.addComponent<InterADS>();
    go(Splash);
    // Ten seconds is well beyond the 3.5 after which the test above has an interstitial loaded, so
    // too short a wait cannot be why nothing shows.
    seconds(10);
    panel.setActive(true);
    EXPECT_FALSE(service->covering());
}

}  // namespace
