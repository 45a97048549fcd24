// Sampling keyframe clips onto objects.
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/object.h"

namespace engine {

namespace {

template <class Key>
auto after(const std::vector<Key>& keys, float t) {
    // Finds the first key later than t, which needs the keys in time order. A key at exactly t
    // counts as passed, so with several at that time the last one applies.
    return std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
}

glm::vec3 sampleVector(const std::vector<AnimationClip::VectorKey>& keys, float t) {
    auto next = after(keys, t);
    // Outside the keys the nearest end value holds. The list must not be empty, which sample()
    // checks before it calls.
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const auto& a = *(next - 1);
    const auto& b = *next;  // a.time <= t < b.time, so the span is above 0
    // With keys at 1 s and 3 s, t = 1.5 gives (1.5 - 1) / (3 - 1) = 0.25, a quarter of the way to
    // the second value.
    return glm::mix(a.value, b.value, (t - a.time) / (b.time - a.time));
}

}  // namespace

float AnimationClip::localTime(float sinceStart) const {
    if (length <= 0) return 0;
    if (loop) {
        float t = std::fmod(sinceStart, length);
        // fmod keeps the sign of its first argument: -0.5 s in a 2 s clip stays -0.5, and adding
        // the length gives 1.5.
        return t < 0 ? t + length : t;
    }
    return std::clamp(sinceStart, 0.0f, length);
}

std::vector<std::string> ClipPlayback::bind(std::shared_ptr<const AnimationClip> clip, Object& root) {
    clip_ = std::move(clip);
    targets_.clear();
    std::vector<std::string> missing;
    if (!clip_) return missing;
    for (const auto& track : clip_->tracks) {
        Object* target = root.find(track.path);
        if (!target) missing.push_back(track.path);
        // A target that was not found is stored too, because sample() pairs targets_[i] with
        // tracks[i] by index.
        targets_.emplace_back(target);
    }
    return missing;
}

void ClipPlayback::sample(float time) const {
    if (!clip_) return;
    for (size_t i = 0; i < targets_.size(); ++i) {
        Object* o = targets_[i].get();
        if (!o) continue;
        const auto& track = clip_->tracks[i];
        Transform& tf = o->transform();
        if (!track.position.empty()) tf.localPosition = sampleVector(track.position, time);
        if (!track.euler.empty()) tf.setLocalEulerAngles(sampleVector(track.euler, time));
        if (!track.scale.empty()) tf.localScale = sampleVector(track.scale, time);
        // The key before `next` is the latest one at or before this time, and its value is
        // applied. When `next` is the first key, no key has been reached and the object's active
        // state is left alone.
        if (auto next = after(track.active, time); next != track.active.begin()) o->setActive((next - 1)->value);
    }
}

std::vector<std::string> missingTrackPaths(const AnimationClip& clip, const Object& root) {
    std::vector<std::string> missing;
    for (const auto& track : clip.tracks)
        if (!root.find(track.path)) missing.push_back(track.path);
    return missing;
}

}  // namespace engine
