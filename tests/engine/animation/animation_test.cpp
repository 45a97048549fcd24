// Keyframe clips: sampling moves, turns, scales, shows and hides; the Animation component plays them.
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <optional>

#include "animation_fixture.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// An arm that slides out and up, turns a quarter, grows in its second second; its flag shows from 0.5 s to 1.5 s.
const char* kWave = R"({
  "length": 2,
  "tracks": [
    { "path": "Arm", "position": [[0, 0, 0, 0], [1, 2, 0, 0], [2, 2, 4, 0]],
                     "euler": [[0, 0, 0, 0], [2, 0, 90, 0]],
                     "scale": [[1, 1, 1, 1], [2, 3, 3, 3]] },
    { "path": "Arm/Flag", "active": [[0.5, true], [1.5, false]] }
  ]
})";

// Builds the tree Guard, Arm, Flag that the clips in these tests animate. Track paths start below
// the object that plays the clip, so with the clip on Guard they read "Arm" and "Arm/Flag". The
// tests play a clip, run frames of 0.25 s and read the clip's time off the arm's position.
struct AnimationClipTest : testsupport::AnimationTest {
    Object* root = nullptr;
    Object* arm = nullptr;
    Object* flag = nullptr;
    void SetUp() override {
        AnimationTest::SetUp();
        root = &scene().createObject("Guard");
        arm = &scene().createObject("Arm", root);
        flag = &scene().createObject("Flag", arm);
    }
    /// An Animation on the root with these clips (the first is the default).
    Animation& player(std::vector<std::shared_ptr<const AnimationClip>> clips, bool keepPlaying = false) {
        // The list must not be empty, since its first clip is taken without a check.
        auto& a = root->addComponent<Animation>();
        a.clip = clips.front();
        a.clips.assign(clips.begin() + 1, clips.end());
        a.keepPlaying = keepPlaying;
        return a;
    }
    // The arm covers 4 units in 2 s, so its X is twice the clip's time in seconds.
    std::shared_ptr<const AnimationClip> slide(bool loop, const std::string& name = "anims/slide.json") {
        return asset<AnimationClip>(
            name, std::string(R"({ "length": 2, "loop": )") + (loop ? "true" : "false") +
                      R"(, "tracks": [ { "path": "Arm", "position": [[0, 0, 0, 0], [2, 4, 0, 0]] } ] })");
    }
};

}  // namespace

// Samples at chosen times with no component or frames involved, so that interpolation is tested
// apart from playback.
TEST_F(AnimationClipTest, SamplingInterpolatesBetweenKeysHoldsTheEndsAndSwitchesVisibilityAtKeyTimes) {
    ClipPlayback playback;
    EXPECT_TRUE(playback.bind(asset<AnimationClip>("anims/wave.json", kWave), *root).empty());
    struct Case {
        float time;
        glm::vec3 position;
        float heading, scale;
        bool flagBefore;
        bool flagAfter;  // before the first key the flag is left as it was
    };
    // At 0.25 s the arm is a quarter of the way to X 2, which is 0.5, and an eighth of the way to
    // 90 degrees, which is 11.25; its scale holds the value of the first key, which comes only at
    // 1 s. At 1.5 s the height is halfway to 4 and the scale halfway from 1 to 3. At 3 s, past the
    // end, the last pose stays.
    const Case cases[] = {
        {0.0f, {0, 0, 0}, 0, 1, true, true},      {0.25f, {0.5f, 0, 0}, 11.25f, 1, false, false},
        {0.5f, {1, 0, 0}, 22.5f, 1, false, true}, {1.0f, {2, 0, 0}, 45, 1, false, true},
        {1.5f, {2, 2, 0}, 67.5f, 2, true, false}, {2.0f, {2, 4, 0}, 90, 3, true, false},
        {3.0f, {2, 4, 0}, 90, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Where a switch is expected the flag starts in the opposite state, so a sample that
        // leaves it alone would fail.
        flag->setActive(c.flagBefore);
        playback.sample(c.time);
        glm::vec3 p = arm->transform().localPosition;
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.y, c.position.y, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
        EXPECT_NEAR(arm->transform().localEulerAngles().y, c.heading, 1e-3f);
        EXPECT_NEAR(arm->transform().localScale.x, c.scale, 1e-5f);
        EXPECT_EQ(flag->activeSelf(), c.flagAfter);
    }
}

TEST_F(AnimationClipTest, AClipPlaysInScaledTimeThenStopsLoopsOrStartsAgainAsTold) {
    struct Case {
        const char* what;
        bool loop, keepPlaying;
        bool playingAfter;
        float armX;  // after 2.5 s of a 2 s slide from 0 to 4
    };
    // After 2.5 s a repeating clip is 0.5 s into its second pass, which puts the arm at 1; one
    // that ends stays at 4.
    const Case cases[] = {
        {"plays once and holds its end", false, false, false, 4.0f},
        {"loops", true, false, true, 1.0f},
        {"keeps playing a clip that does not loop", false, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The looping and the plain slide get different file names because asset() does not clear
        // the cache between loads.
        Animation& a =
            player({slide(c.loop, std::string("anims/") + (c.loop ? "loop" : "once") + ".json")}, c.keepPlaying);
        EXPECT_FALSE(a.IsPlaying());
        EXPECT_TRUE(a.Play());
        frames(4, 0.25f);
        EXPECT_TRUE(a.IsPlaying());
        EXPECT_NEAR(arm->transform().localPosition.x, 2.0f, 1e-5f);
        // At scale 0 frames still run but add no clip time, so these ten leave the total at 1 s.
        // The scale goes back to 1 before the last 1.5 s.
        Time::setTimeScale(0);
        frames(10, 0.25f);
        EXPECT_NEAR(arm->transform().localPosition.x, 2.0f, 1e-5f) << "paused";
        Time::setTimeScale(1);
        frames(6, 0.25f);
        EXPECT_EQ(a.IsPlaying(), c.playingAfter);
        EXPECT_NEAR(arm->transform().localPosition.x, c.armX, 1e-5f);
        // Removed so that the next row's player is the only one moving the arm.
        scene().destroy(a);
        frames(1, 0.25f);
    }
}

TEST_F(AnimationClipTest, PlayByNameKeepsAPlayingClipGoingAndSwitchesToAnother) {
    auto idle = asset<AnimationClip>("anims/idle.json", R"({ "length": 1, "loop": true, "tracks": [] })");
    auto walk = slide(true, "anims/Move_Walk225.json");  // named after its file
    // Position 1 is just after the opening brace, so the name becomes the first key. It replaces
    // the name "wave" that the file would give.
    auto wave = asset<AnimationClip>("anims/wave.json", std::string(kWave).insert(1, R"("name": "Salute",)"));
    Animation& a = player({idle, walk, wave});

    EXPECT_TRUE(a.Play("Move_Walk225"));
    frames(2, 0.25f);
    for (int i = 0; i < 2; ++i) {  // asking every frame, like a walker does, must not rewind it
        EXPECT_TRUE(a.Play("Move_Walk225"));
        frames(1, 0.25f);
    }
    EXPECT_TRUE(a.IsPlaying("Move_Walk225"));
    // Four frames make 1 s, so X is 2. Had each Play call rewound the clip, it would be 0.5.
    EXPECT_NEAR(arm->transform().localPosition.x, 2.0f, 1e-5f);

    EXPECT_TRUE(a.Play("Salute"));
    EXPECT_TRUE(a.IsPlaying("Salute"));
    EXPECT_FALSE(a.IsPlaying("Move_Walk225"));
    // Checked without running a frame: Play itself applies the first pose, which brings the arm
    // back from 2.
    EXPECT_NEAR(arm->transform().localPosition.x, 0.0f, 1e-5f) << "a new clip starts from its first pose";

    // A name that is not found reports once and leaves the current clip playing.
    EXPECT_FALSE(a.Play("Salut"));
    EXPECT_TRUE(a.IsPlaying("Salute"));
    EXPECT_EQ(diagnosticsWith("/Guard Animation.clips: has no clip named \"Salut\""), 1u);

    // Without a name, the default clip takes over from the one that is playing.
    EXPECT_TRUE(a.Play());
    EXPECT_TRUE(a.IsPlaying("idle"));
    a.Stop();
    EXPECT_FALSE(a.IsPlaying());
}

TEST_F(AnimationClipTest, PlayOnAwakeStartsWithTheObjectAndAnInactiveObjectPlaysNothing) {
    root->setActive(false);
    Animation& a = player({slide(false)});
    // Set while the object is still inactive, so that its first activation starts the clip; until
    // then even a direct Play is refused.
    a.playOnAwake = true;
    EXPECT_FALSE(a.Play());
    EXPECT_FALSE(a.IsPlaying());
    root->setActive(true);
    EXPECT_TRUE(a.IsPlaying());
    frames(2, 0.25f);
    // By now the arm is at 1. Turning the object off ends playback, and turning it on starts over
    // at 0 instead of resuming.
    root->setActive(false);
    EXPECT_FALSE(a.IsPlaying());
    root->setActive(true);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_NEAR(arm->transform().localPosition.x, 0.0f, 1e-5f) << "enabled again: played from the start";
}

TEST_F(AnimationClipTest, TracksThatNameNoObjectAreSceneCheckProblemsAndSkippedWhenPlayed) {
    Animation& a = player({asset<AnimationClip>("anims/wave.json", kWave)});
    // Renaming the arm breaks both tracks, since "Arm/Flag" passes through it.
    arm->setName("Hand");
    SceneCheck check;
    a.validate(check);
    ASSERT_EQ(check.problems().size(), 2u);
    EXPECT_EQ(check.problems()[0].field, "clip");
    EXPECT_EQ(check.problems()[0].message, "anims/wave.json: track \"Arm\" names no object under this one");
    // Playing still succeeds with unresolved tracks. Three frames give one diagnostic for each
    // track, not one a frame.
    EXPECT_TRUE(a.Play());
    frames(3, 0.25f);
    EXPECT_EQ(diagnosticsWith("track \"Arm\" names no object here"), 1u);
    EXPECT_EQ(diagnosticsWith("track \"Arm/Flag\" names no object here"), 1u);
}
