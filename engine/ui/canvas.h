// The root of a screen interface: its layout is designed at a reference resolution and scaled to the real screen,
// matching the width, the height or a blend of both, or expanding so that the whole reference rectangle fits on
// any screen (a layout that is clear at the reference size then stays clear at every aspect ratio, since extra
// room only pulls corner-anchored controls apart). Canvases with a higher sort order draw (and take touches) on
// top of lower ones.
#pragma once
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class Canvas : public Component {
    BUSLINE_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  ///< 0 scales with the width, 1 with the height, between: a blend
    std::string screenMatchMode = "MatchWidthOrHeight";  ///< or "Expand": the smaller of the two scales
    int sortOrder = 0;

    /// Screen pixels per layout unit on a screen of this size (pixels). An Expand canvas also follows the
    /// display's density and the player's UI scale, never beyond the size at which the reference fits.
    float scaleFactor(glm::vec2 screen) const;

    /// Pixels per layout unit that the display's density asks for (its dots per inch / 96); 0 while unknown
    /// (headless: the reference simply fits). Set by the window.
    static void setDensityScale(float scale);
    static float densityScale() { return density_; }
    /// The player's UI scale, a factor on the density's (or, while it is unknown, the fitting) scale: 1 as
    /// designed, less for smaller controls; held within 0.5..2.
    static void setUserScale(float scale);
    static float userScale() { return user_; }
    static void resetScales();

    void validate(SceneCheck& check) const override;

private:
    static float density_, user_;
};

}  // namespace engine::ui
