/*
 * Trails a target by easing the camera's heading and height toward it while holding the horizontal
 * distance fixed. Each update first serves a pending switch request, then reads the camera's
 * current transform as the starting point of the smoothing, so no separate smoothing state is
 * kept. CamBtn only raises a flag, and several presses between two updates therefore count as one
 * switch.
 */
#include "game/shared/camera/smooth_follow1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

void SmoothFollow1::describe(engine::TypeBuilder<SmoothFollow1>& t) {
    t.field("target", &SmoothFollow1::target, "followed object");
    t.field("distance", &SmoothFollow1::distance, "horizontal distance behind the target", "m");
    t.field("height", &SmoothFollow1::height, "height above the target", "m");
    t.field("heightDamping", &SmoothFollow1::heightDamping, "height smoothing rate", "1/s");
    t.field("rotationDamping", &SmoothFollow1::rotationDamping, "heading smoothing rate", "1/s");
    t.field("cameraSwitchView", &SmoothFollow1::cameraSwitchView, "targets the camera button cycles through");
    t.op("CamBtn", &SmoothFollow1::CamBtn);
}

void SmoothFollow1::CamBtn() { cameraSwitch = true; }

float SmoothFollow1::approachHeading(float from, float to, float fraction) {
    // fmod leaves a difference within one turn, so a single correction finds the shorter arc. From
    // 350 to 10 the difference is -340, corrected to 20, and a fraction of 0.5 gives 360; the
    // result is not wrapped.
    float diff = std::fmod(to - from, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    // The clamp stops a long frame from overshooting: rate 3 over 0.5 s gives 1.5, which lands
    // exactly on the target heading.
    return from + diff * std::clamp(fraction, 0.0f, 1.0f);
}

void SmoothFollow1::update() {
    if (!target) return;
    if (cameraSwitch) {
        cameraSwitch = false;
        if (!cameraSwitchView.empty()) {
            // With three entries the index runs 0, 1, 2, 0. It starts at 0, so the first press
            // picks entry 1 when there is one.
            Switch = Switch + 1 >= static_cast<int>(cameraSwitchView.size()) ? 0 : Switch + 1;
            target = cameraSwitchView[Switch];
            if (!target) return;
        }
    }
    engine::Transform& me = object().transform();
    const engine::Transform& tt = target->transform();
    float dt = engine::Time::deltaTime();

    float wantedHeading = tt.eulerAngles().y;
    float wantedHeight = tt.position().y + height;
    float heading = approachHeading(me.eulerAngles().y, wantedHeading, rotationDamping * dt);
    float y = me.position().y;
    y += (wantedHeight - y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    glm::vec3 forward = engine::Transform::fromEuler({0, heading, 0}) * glm::vec3(0, 0, 1);
    glm::vec3 pos = tt.position() - forward * distance;
    pos.y = y;
    me.setPosition(pos);
    // Aiming comes after the move because the direction depends on the new position.
    me.lookAt(tt.position());
}

BUSLINE_REGISTER(SmoothFollow1)
