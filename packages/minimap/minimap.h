// The minimap overlay: a rectangle of the screen that shows the world from above around a target (the bus),
// optionally turning with it, or (fitRoads) every active road whole with the target wherever it is on them. The
// object's active flag shows and hides it. The renderer asks view() for what to draw: where on the screen, which part
// of the world, and how far it is turned.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/core/value.h"
#include "engine/ui/rect.h"

namespace packages {

/// A kind of place the map marks: every shown object with the tag (and, when `name` is set, a name that starts
/// with it) gets a small shape in the colour at its place.
struct MinimapMarker {
    std::string tag;
    std::string name;  ///< optional name prefix: tells apart places that share a tag
    glm::vec4 color{1, 1, 1, 1};
    std::string shape = "disc";  ///< disc, square, diamond or triangle
    BUSLINE_STRUCT(MinimapMarker)
};

class Minimap : public engine::Component {
    BUSLINE_COMPONENT(Minimap)
public:
    engine::ObjectRef target;      ///< the followed object
    std::string targetTag;         ///< without a target: follows the first active object with this tag ("Player")
    float worldExtent = 200;       ///< metres of world across the minimap's width at zoom 1
    float zoom = 1;                ///< above 1 shows less world, larger
    bool rotateWithTarget = true;  ///< the target's heading points up on the map
    bool fitRoads = false;         ///< frame every active road (north up) instead of the world around the target
    glm::vec4 groundColor{0.16f, 0.3f, 0.2f, 0.88f};  ///< the land under the roads: the level's own palette
    glm::vec4 roadColor{0.78f, 0.78f, 0.74f, 1};
    std::vector<MinimapMarker> markers;  ///< stations, pumps, lights, crossings, bays ...

    struct View {
        engine::ui::Rect screenRect;  ///< where it is drawn, px
        glm::vec2 centre;             ///< world x, z at the middle of the map
        glm::vec2 targetAt;           ///< world x, z of the target
        glm::vec2 extent;             ///< world metres across the map's width and height
        float heading;                ///< degrees the world turns so that the map's up is this heading
        float targetHeading;          ///< the target's own heading, degrees (its marker points this way)
    };
    /// What to draw this frame; nothing while hidden or without a target.
    std::optional<View> view() const;

    void Show();
    void Hide();
    void SetTarget(engine::Object* o);
    /// Zoom factor, above 0.
    void SetZoom(float z);

    void validate(engine::SceneCheck& check) const override;

private:
    engine::Object* followed() const;
    /// Centre and extent that show every active road and the target with a margin, in `aspect` (height / width).
    void frameRoads(View& v, float aspect) const;
    mutable engine::ObjectRef tagged_;  // last object found by tag, kept while it still qualifies
};

}  // namespace packages
