// Playing keyframe clips.
#include "engine/animation/animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"

namespace engine {

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip, "the default clip, played by Play");
    t.field("clips", &Animation::clips, "further clips, played by name");
    t.field("playOnAwake", &Animation::playOnAwake, "plays the default clip whenever the component is enabled");
    t.field("keepPlaying", &Animation::keepPlaying, "a clip that does not loop starts again when it ends");
    // Play is overloaded, so each cast picks one overload to register. The one that takes a name
    // goes in as PlayClip, which keeps the two operations apart.
    t.op("Play", static_cast<bool (Animation::*)()>(&Animation::Play));
    t.op("PlayClip", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play));
    t.op("Stop", &Animation::Stop);
}

// The default clip is tried first, so it wins over an entry of `clips` with the same name. The
// result points into this component's own fields and holds only while `clip` and `clips` stay
// unchanged.
const std::shared_ptr<const AnimationClip>* Animation::find(const std::string& clipName) const {
    if (clip && clip->clipName == clipName) return &clip;
    for (const auto& c : clips)
        if (c && c->clipName == clipName) return &c;
    return nullptr;
}

bool Animation::startClip(const std::shared_ptr<const AnimationClip>& c) {
    if (!isActiveAndEnabled()) return false;
    // Returning before bind() and the reset of time_ is what lets a running clip go on. After
    // Stop() or a natural end playing_ is false, so the same clip starts again from 0.
    if (playing_ && playback_.clip() == c.get()) return true;
    for (const std::string& path : playback_.bind(c, object()))
        sceneError(typeName(), "clips", object().path(),
                   c->name + ": track \"" + path + "\" names no object here; that track is skipped");
    time_ = 0;
    playing_ = true;
    // Poses the objects at once, so the first pose does not wait for the next update().
    playback_.sample(0);
    return true;
}

bool Animation::Play() {
    if (!clip) return missing("clip");
    return startClip(clip);
}

bool Animation::Play(const std::string& clipName) {
    const auto* c = find(clipName);
    if (!c) {
        sceneError(typeName(), "clips", object().path(), "has no clip named \"" + clipName + "\"; Play does nothing");
        return false;
    }
    return startClip(*c);
}

void Animation::Stop() { playing_ = false; }

bool Animation::IsPlaying() const { return playing_ && isActiveAndEnabled(); }

bool Animation::IsPlaying(const std::string& clipName) const {
    return IsPlaying() && playback_.clip() && playback_.clip()->clipName == clipName;
}

void Animation::onEnable() {
    if (playOnAwake) Play();
}

void Animation::onDisable() { playing_ = false; }

void Animation::update() {
    if (!playing_) return;
    // playing_ is set only in startClip(), after a clip is bound, so the clip is not null here.
    const AnimationClip& c = *playback_.clip();
    time_ += Time::deltaTime() * rate_;
    if (time_ >= c.length) {
        if (!c.loop && !keepPlaying) {
            playing_ = false;
            // The frame that ends the clip usually oversteps it; sampling at exactly the length
            // leaves the objects in the final pose.
            playback_.sample(c.length);
            return;
        }
        // With a length of 2 s, a time of 2.3 s goes on at 0.3 s, so the pace does not depend on
        // the frame rate.
        time_ = std::fmod(time_, c.length);  // round again, keeping the time past the end
    }
    playback_.sample(time_);
}

void Animation::validate(SceneCheck& check) const {
    auto checkClip = [&](const std::shared_ptr<const AnimationClip>& c, const std::string& field) {
        if (!c) return;
        for (const std::string& path : missingTrackPaths(*c, object()))
            check.problem(field, c->name + ": track \"" + path + "\" names no object under this one");
    };
    checkClip(clip, "clip");
    for (size_t i = 0; i < clips.size(); ++i) checkClip(clips[i], "clips/" + std::to_string(i));
}

BUSLINE_REGISTER(Animation)

}  // namespace engine
