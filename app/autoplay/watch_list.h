// The few objects of a level the bot looks at every frame (stations, zones, people, signals, cars, trains), out of
// thousands: collected by one walk of the scene, in scene order, and again only when the scene's objects change.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/scene.h"

namespace app::autoplay {

class WatchList {
public:
    /// The objects of `scene` for which `wanted(object)` held when they were last collected, in scene order. The
    /// caller checks each again: what `wanted` reads (a tag, a component) may change without the structure.
    template <class Wanted>
    const std::vector<engine::Object*>& of(const engine::Scene& scene, Wanted&& wanted) {
        // The version differs between any two scenes of the process, so it names the scene as well.
        if (version_ != scene.structureVersion()) {
            version_ = scene.structureVersion();
            objects_.clear();
            scene.forEachObject([&](engine::Object& o) {
                if (wanted(o)) objects_.push_back(&o);
            });
        }
        return objects_;
    }

private:
    uint64_t version_ = 0;  // never a scene's: every scene's version is made by a clock that starts above 0
    std::vector<engine::Object*> objects_;
};

}  // namespace app::autoplay
