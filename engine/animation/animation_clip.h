// Keyframe clips: tracks that move, turn, scale, show and hide objects under the one that plays the clip.
// Clips are content (JSON files); they are for the look, the game reads none of their poses back.
#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_problem.h"
#include "engine/core/value.h"

namespace engine {

struct AnimationClip {
    static constexpr const char* assetTypeName = "AnimationClip";

    struct VectorKey {
        float time;  ///< seconds from the clip's start
        glm::vec3 value;
    };
    struct ActiveKey {
        float time;
        bool value;
    };
    /// What happens to one object, found by a path relative to the animated object ("" the object itself).
    struct Track {
        std::string path;
        std::vector<VectorKey> position;  ///< local position, linear between keys
        std::vector<VectorKey> euler;     ///< local Euler angles in degrees, linear between keys
        std::vector<VectorKey> scale;     ///< local scale, linear between keys
        std::vector<ActiveKey> active;    ///< shown or hidden from each key's time on; untouched before the first
    };

    std::string name;      ///< content path it was loaded from
    std::string clipName;  ///< the name it is played by: the file's "name", else the file name without extension
    float length = 1;      ///< seconds
    bool loop = false;
    std::vector<Track> tracks;

    /// Time inside the clip for a time since it started: wrapped when it loops, else held at the ends (s).
    float localTime(float sinceStart) const;
};

/// A clip bound to the objects it moves under one root: paths are looked up once, when the clip starts.
class ClipPlayback {
public:
    /// Binds a clip (nullptr: none) to the descendants of `root`; returns the track paths that name no object.
    std::vector<std::string> bind(std::shared_ptr<const AnimationClip> clip, Object& root);
    /// Poses every bound object as the clip has it at `time` seconds inside the clip.
    void sample(float time) const;
    const AnimationClip* clip() const { return clip_.get(); }

private:
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<ObjectRef> targets_;  // one per track; empty when missing or destroyed since
};

/// Reads a clip file's bytes (`name`: its content path); nullptr with every fault located when it has any.
std::shared_ptr<const AnimationClip> readAnimationClip(std::string_view bytes, const std::string& name,
                                                       std::vector<ContentProblem>& problems);

/// The track paths of a clip that name no object under `root` (scene checks use it).
std::vector<std::string> missingTrackPaths(const AnimationClip& clip, const Object& root);

}  // namespace engine
