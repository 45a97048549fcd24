// Canvas scaling.
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/vec2_field.h"

namespace engine::ui {

// Turns a screen size into one layout scale, either by blending the width and height ratios or,
// for Expand, by capping a wanted scale at the one where the reference still fits. The density and
// user scales are static, so one setting reaches every canvas, but only the Expand branch reads
// them. validate reports bad field values, while scaleFactor still returns a usable number for
// them.
void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution, "screen size the layout is designed for", "px");
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "0 follows the screen width, 1 the height");
    t.field("screenMatchMode", &Canvas::screenMatchMode, "MatchWidthOrHeight or Expand (the reference fits)");
    t.field("sortOrder", &Canvas::sortOrder, "higher draws on top and is touched first");
}

float Canvas::density_ = 0;
float Canvas::user_ = 1;

void Canvas::setDensityScale(float scale) { density_ = std::isfinite(scale) && scale > 0 ? scale : 0; }
// Finiteness is tested first because clamp would let a NaN through.
void Canvas::setUserScale(float scale) { user_ = std::isfinite(scale) ? std::clamp(scale, 0.5f, 2.0f) : 1.0f; }
void Canvas::resetScales() { density_ = 0, user_ = 1; }

float Canvas::scaleFactor(glm::vec2 screen) const {
    // Guards the divisions and logarithms below, which need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so a screen twice as wide and half as high keeps scale 1 at a match of 0.5.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    if (screenMatchMode == "Expand") {
        // The reference rectangle fitting the screen is the largest scale: beyond it controls would overlap.
        const float fit = std::exp2(std::min(logWidth, logHeight));
        // For a 1280 x 720 reference on 1920 x 1200, fit is 1.5: density 1 with user scale 1.2
        // gives 1.2, while density 1.25 with 1.4 asks for 1.75 and is held to 1.5. With density
        // unknown, a user scale above 1 changes nothing.
        const float wanted = (density_ > 0 ? density_ : fit) * user_;
        return std::min(fit, wanted);
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2560 x 720 screen has logs 1 and 0 against 1280 x 720, so a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::validate(SceneCheck& check) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        check.problem("referenceResolution", "is " + formatFloat(referenceResolution.x) + " x " +
                                                 formatFloat(referenceResolution.y) + "; both must be positive");
    if (matchWidthOrHeight < 0 || matchWidthOrHeight > 1)
        check.problem("matchWidthOrHeight", "is " + formatFloat(matchWidthOrHeight) + "; must lie within 0..1");
    // Any other spelling would be scaled as MatchWidthOrHeight, since scaleFactor compares only
    // with "Expand".
    if (screenMatchMode != "MatchWidthOrHeight" && screenMatchMode != "Expand")
        check.problem("screenMatchMode", "is \"" + screenMatchMode + "\"; must be MatchWidthOrHeight or Expand");
}

BUSLINE_REGISTER(Canvas)
BUSLINE_JOIN_RUNTIME(Service::Input, nullptr, &Canvas::resetScales)

}  // namespace engine::ui
