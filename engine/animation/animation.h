// The keyframe player: plays one clip at a time on its object's children, in scaled time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

class Animation : public Component {
    BUSLINE_COMPONENT(Animation)
public:
    std::shared_ptr<const AnimationClip> clip;                ///< the default clip
    std::vector<std::shared_ptr<const AnimationClip>> clips;  ///< further clips, played by name
    bool playOnAwake = false;
    bool keepPlaying = false;

    /// Plays the default clip from its start; a clip that plays already goes on. False when nothing plays.
    bool Play();
    /// Plays a clip by its name, like Play(); an unknown name is a scene error.
    bool Play(const std::string& clipName);
    /// Stops where it is; the objects keep their pose.
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& clipName) const;
    /// How fast clips run: 1 at their own pace (a walk cycle follows the walker's speed through `WalkPace`).
    void setPlaybackRate(float rate) { rate_ = rate; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    bool startClip(const std::shared_ptr<const AnimationClip>& c);
    const std::shared_ptr<const AnimationClip>* find(const std::string& clipName) const;

    ClipPlayback playback_;
    float time_ = 0;  // scaled seconds since the clip started, times the rate
    float rate_ = 1;
    bool playing_ = false;
};

}  // namespace engine
