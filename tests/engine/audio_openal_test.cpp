// Sound through OpenAL: voices follow the sources (play, one-shots, volume, pitch, loop, disable), on the null
// output the tests run with (ALSOFT_DRIVERS=null) and on the loopback mix, which shows what was heard.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal/openal_device.h"
#include "engine/core/object.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// A tone of `seconds` at 44.1 kHz, mono, at full scale.
std::shared_ptr<const AudioClip> tone(float seconds, const char* name = "tone") {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(30000 * std::sin(static_cast<double>(i) * 2 * M_PI * 440 / 44100));
    return std::make_shared<AudioClip>(name, 44100, 1, std::move(samples));
}

struct OpenAlTest : testsupport::EngineTest {
    OpenAlDevice* device = nullptr;
    AudioSource* source = nullptr;

    /// Installs the device; false when this machine's OpenAL cannot open it.
    bool install(std::unique_ptr<OpenAlDevice> d) {
        if (!d) return false;
        device = d.get();
        AudioDevice::install(std::move(d));
        source = &scene().createObject("Radio").addComponent<AudioSource>();
        return true;
    }
    void TearDown() override {
        EngineTest::TearDown();  // the scene's sources go before the device
        AudioDevice::install(nullptr);
    }
};

TEST_F(OpenAlTest, TheNullOutputPlaysTheOwnClipAndOneShotsAndADisabledSourceFallsSilent) {
    std::string error;
    if (!install(OpenAlDevice::open(error))) GTEST_SKIP() << error;
    EXPECT_NE(device->description().find("OpenAL Soft"), std::string::npos);
    source->clip = tone(30);
    source->loop = true;
    source->Play();
    source->PlayOneShot(tone(30, "horn"));
    source->PlayOneShot(tone(30, "horn"));
    EXPECT_EQ(device->voices(*source), 3);
    source->Play();  // starts the own clip again: still one voice of it
    EXPECT_EQ(device->voices(*source), 3);
    source->Stop();  // stop silences the one-shots too
    EXPECT_EQ(device->voices(*source), 0);
    source->Play();
    source->setEnabled(false);
    EXPECT_EQ(device->voices(*source), 0);
    source->Play();  // a disabled source plays nothing
    EXPECT_EQ(device->voices(*source), 0);
}

struct LoopbackTest : OpenAlTest {
    void SetUp() override {
        OpenAlTest::SetUp();
        std::string error;
        if (!install(OpenAlDevice::openLoopback(error))) GTEST_SKIP() << error;
    }
    /// Mixes n frames of 1/60 s; the loudest sample heard.
    int heard(int n) {
        device->takePeak();
        frames(n);
        return device->takePeak();
    }
};

TEST_F(LoopbackTest, WhatIsMixedFollowsVolumeAndStopsWithTheClip) {
    source->clip = tone(0.1f);
    EXPECT_EQ(heard(3), 0);
    source->Play();
    const int full = heard(3);
    EXPECT_GT(full, 10000);
    source->setVolume(0.25f);
    frames(1);  // OpenAL glides to a new gain over a few samples
    const int quarter = heard(3);
    EXPECT_NEAR(quarter, full / 4, full / 10);
    source->volume = 0;  // written directly, as bindings and scripts do
    frames(1);
    EXPECT_EQ(heard(2), 0);
    frames(10);  // the clip ran out
    EXPECT_EQ(device->voices(*source), 0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_GT(device->framesMixed(), 44100 * 20 / 60 - 2);
}

TEST_F(LoopbackTest, ALoopingClipGoesOnAndAOneShotEndsByItself) {
    source->clip = tone(0.05f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(tone(0.05f, "tick"));
    frames(30);  // half a second: ten times the clip
    EXPECT_EQ(device->voices(*source), 1);
    EXPECT_GT(heard(2), 0);
    source->loop = false;
    frames(10);
    EXPECT_EQ(device->voices(*source), 0);
}

TEST_F(LoopbackTest, PitchChangesHowLongAClipSounds) {
    source->clip = tone(0.2f);
    source->setPitch(2);
    source->Play();
    frames(5);  // 0.083 s of mix is 0.167 s of the clip at twice the speed
    EXPECT_EQ(device->voices(*source), 1);
    frames(2);  // past 0.1 s of mix: the clip has ended
    EXPECT_EQ(device->voices(*source), 0);
}

TEST_F(LoopbackTest, ASpatialSourceIsHeardFromItsPlaceRelativeToTheListener) {
    source->clip = tone(1);
    source->loop = true;
    source->spatial = true;
    source->minDistance = 5;
    source->object().transform().localPosition = {0, 0, 80};
    source->Play();
    frames(1);
    const int beforeAnyListener = heard(3);  // played as a plain source
    EXPECT_GT(beforeAnyListener, 10000);

    Object& ear = scene().createObject("Camera");
    ear.addComponent<AudioListener>();
    frames(2);
    const int far = heard(3);
    EXPECT_NEAR(far, beforeAnyListener * 5 / 80, beforeAnyListener / 20) << "halves with every doubling beyond 5 m";
    ear.transform().localPosition = {0, 0, 78};  // the listener moves up to it
    frames(2);
    EXPECT_NEAR(heard(3), beforeAnyListener, beforeAnyListener / 10);
    ear.setActive(false);  // a view without a listener: the last place holds
    frames(2);
    EXPECT_NEAR(heard(3), beforeAnyListener, beforeAnyListener / 10);
}

}  // namespace
