// SoundManager: every operation checks the saved settings at the moment of the call, then plays on its channel.
#include "game/shared/sound_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "game/driving/game_control.h"
#include "game/shared/player_settings.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"

void SoundManager::describe(engine::TypeBuilder<SoundManager>& t) {
    t.field("source1", &SoundManager::source1, "music channel: background music and radio tracks");
    t.field("source2", &SoundManager::source2, "effects channel: clicks, horn, ticks, brake, door, passengers");
    t.field("buttonclick", &SoundManager::buttonclick, "button click");
    t.field("HornSoundclip", &SoundManager::HornSoundclip, "horn");
    t.field("blinksound", &SoundManager::blinksound, "one tick of the indicator lamps");
    t.field("radiosounds", &SoundManager::radiosounds, "radio tracks, in playing order");
    t.field("count", &SoundManager::count, "index of the radio track the next press plays");
    t.field("busdoorOpen", &SoundManager::busdoorOpen, "bus door");
    t.field("walkieTalkieSound", &SoundManager::walkieTalkieSound, "radio chatter at an army check post");
    t.field("trainBrakeSound", &SoundManager::trainBrakeSound, "brake squeal");
    t.field("passengerSound", &SoundManager::passengerSound, "passengers at a station");
    t.field("masterVolume", &SoundManager::masterVolume, "code: the master volume applied");
    t.field("musicVolume", &SoundManager::musicVolume, "code: the music volume applied");
    t.field("effectsVolume", &SoundManager::effectsVolume, "code: the effects volume applied");
    t.op("ButtonClickSound", &SoundManager::ButtonClickSound);
    t.op("HornSound", &SoundManager::HornSound);
    t.op("HornSoundoff", &SoundManager::HornSoundoff);
    t.op("signalBlinkSounds", &SoundManager::signalBlinkSounds);
    t.op("trainBrakeSounds", &SoundManager::trainBrakeSounds);
    t.op("passengerSounds", &SoundManager::passengerSounds);
    t.op("BusDoorOpenSound", &SoundManager::BusDoorOpenSound);
    t.op("CheckPostSound", &SoundManager::CheckPostSound);
    t.op("RadioSounds", &SoundManager::RadioSounds);
    t.op("pauseSounds", &SoundManager::pauseSounds);
    t.op("PauseSound", &SoundManager::PauseSound);
    t.op("PauseMusic", &SoundManager::PauseMusic);
    t.op("ApplyVolumes", &SoundManager::ApplyVolumes);
}

void SoundManager::start() {
    engine::Log::info("sounds in soundmanager : " + std::to_string(engine::Prefs::getInt(keys::sounds)));
    engine::Log::info("music in soundmanager : " + std::to_string(engine::Prefs::getInt(keys::music)));
    ApplyVolumes();
    // The checks made by the play methods cover only sounds started through them. Disabling the
    // source also silences what it plays on its own, such as background music. Nothing is enabled
    // here, so a source disabled in the scene stays so.
    if (keys::switchedOff(keys::sounds))
        if (auto* s = channel(source2, "source2")) s->setEnabled(false);
    if (keys::switchedOff(keys::music))
        if (auto* m = channel(source1, "source1")) m->setEnabled(false);
}

void SoundManager::ApplyVolumes() {
    engine::AudioMix::set(settings::savedVolumes());
    // The fields are read back from the mix after setting it, so they show the levels it holds.
    // They are a display only: writing to them changes no sound, and the next call overwrites
    // them.
    const auto& applied = engine::AudioMix::levels();
    masterVolume = applied.master;
    musicVolume = applied.music;
    effectsVolume = applied.effects;
}

void SoundManager::onEnable() {
    // The handler captures this, so it must not outlive the component. Passing *this as the owner
    // lets onDisable remove exactly this registration.
    GameControl::BusDoorEvent.add(*this, [this](bool isOpen) { BusDoorOpenSound(isOpen); });
}

void SoundManager::onDisable() { GameControl::BusDoorEvent.remove(*this); }

// Only the two channels are checked, since every sound here goes through one of them; empty clips
// are not reported.
void SoundManager::validate(engine::SceneCheck& check) const {
    if (!source1) check.problem("source1", "empty; expected the music channel, an AudioSource");
    if (!source2) check.problem("source2", "empty; expected the effects channel, an AudioSource");
}

engine::AudioSource* SoundManager::channel(const engine::Handle<engine::AudioSource>& source,
                                           std::string_view field) const {
    // An empty reference is reported on each call and then comes back as nullptr, so callers have
    // to test the pointer before using it.
    if (!source) missing(field);
    return source.get();
}

engine::AudioSource* SoundManager::effects() const {
    // The setting is tested first, so with effects off a missing source2 is not reported from
    // here. The read happens on each call, which lets a changed setting act on the next sound.
    return keys::switchedOff(keys::sounds) ? nullptr : channel(source2, "source2");
}

void SoundManager::oneShot(const Clip& clip) {
    if (auto* s = effects()) s->PlayOneShot(clip);
}

void SoundManager::ButtonClickSound() { oneShot(buttonclick); }
void SoundManager::signalBlinkSounds() { oneShot(blinksound); }
void SoundManager::passengerSounds() { oneShot(passengerSound); }
// The same clip serves opening and closing, so the flag from the door event is ignored.
void SoundManager::BusDoorOpenSound(bool) { oneShot(busdoorOpen); }

// The horn is set as the channel's own clip, not played as a one-shot, so that HornSoundoff can
// stop it. Play on each press restarts it from the beginning.
void SoundManager::HornSound() {
    if (auto* s = effects()) {
        s->clip = HornSoundclip;
        s->Play();
    }
}

void SoundManager::HornSoundoff() {
    if (auto* s = effects()) {
        s->clip = HornSoundclip;
        s->Stop();
    }
}

void SoundManager::trainBrakeSounds(float speed) {
    if (!(speed >= 5)) return;  // a speed that is not a number does not squeal either
    auto* s = effects();
    // The horn plays as the channel's own clip, so a sounding horn holds the squeal back.
    if (s && !s->isPlaying()) s->PlayOneShot(trainBrakeSound);
}

void SoundManager::CheckPostSound(bool isActive) {
    auto* s = effects();
    // With effects off or the source missing, the channel's volume stays as the last call left it.
    if (!s) return;
    if (isActive && !s->isPlaying()) {
        // The half volume stays on the channel for every later effect until a call takes the other branch.
        s->setVolume(0.5f);
        s->PlayOneShot(walkieTalkieSound);
    } else {
        s->setVolume(1.0f);
    }
}

void SoundManager::RadioSounds() {
    // A press while music is off returns before touching count, so the list resumes at the same
    // track later.
    if (keys::switchedOff(keys::music)) return;
    // With three tracks the presses play 0, 1, 2, nothing, then 0 again. An empty list takes this
    // branch on every press, which keeps the index below within range.
    if (count >= static_cast<int>(radiosounds.size())) {
        count = 0;  // one silent press after the last track, then the list starts over
        return;
    }
    auto* m = channel(source1, "source1");
    if (!m) return;
    m->clip = radiosounds[static_cast<size_t>(count)];
    m->Play();
    // The index moves on only after a track was started, so a press that finds no music channel
    // skips nothing.
    ++count;
}

// Mind the direction of the flag: false silences and true restores, in spite of the parameter's
// name. The same holds for PauseSound and PauseMusic.
void SoundManager::pauseSounds(bool isPause) {
    // Resuming turns both channels on whatever the settings say; every play still checks them first.
    if (auto* m = channel(source1, "source1")) m->setEnabled(isPause);
    if (auto* s = channel(source2, "source2")) s->setEnabled(isPause);
    // The train sounds have sources of their own, so they are told through the event with the same
    // flag. It is raised even when a channel above is missing.
    TrainSoundController::PauseTrainEvent.raise(isPause);
}

// Unlike pauseSounds, this raises no event, so the train sounds are not told of the change.
void SoundManager::PauseSound(bool isStop) {
    if (auto* s = channel(source2, "source2")) s->setEnabled(isStop);
}

void SoundManager::PauseMusic(bool isStop) {
    if (auto* m = channel(source1, "source1")) m->setEnabled(isStop);
}

BUSLINE_REGISTER(SoundManager)
