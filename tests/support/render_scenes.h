// Scenes built in code for the renderer's tests, benchmark and preview tool: a street with a bus, houses, trees,
// a road from sampled curve points, a sun with shadows and a main camera.
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace render_scenes {

using engine::Object;
using engine::Scene;

// Position, angles and scale are local to `parent`, so a child of a scaled part is measured in
// fractions of that part; with a null parent they are world values.
inline Object& part(Scene& s, Object* parent, const std::string& name, const std::string& shape, glm::vec3 position,
                    glm::vec3 scale, glm::vec4 color, glm::vec3 euler = glm::vec3(0.0f)) {
    Object& o = s.createObject(name, parent);
    o.transform().localPosition = position;
    o.transform().localScale = scale;
    o.transform().setLocalEulerAngles(euler);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.shape = shape;
    r.color = color;
    return o;
}

/// A city bus of about 12 x 3 x 2.6 m made of primitives, its nose toward +Z.
inline Object& bus(Scene& s, const std::string& name, glm::vec3 position, float heading, glm::vec4 paint) {
    // The root keeps its scale of 1, so the part offsets below are plain metres, measured from
    // ground level under the middle of the bus.
    Object& root = s.createObject(name);
    root.transform().localPosition = position;
    root.transform().setLocalEulerAngles({0, heading, 0});
    const glm::vec4 glass{0.16f, 0.22f, 0.30f, 1}, black{0.08f, 0.08f, 0.09f, 1}, light{1.0f, 0.95f, 0.75f, 1};
    part(s, &root, "Body", "box", {0, 1.45f, 0}, {2.5f, 2.3f, 11.8f}, paint);
    // Slightly wider than the body (2.54 against 2.5), so the glass stands 2 cm proud on each side
    // instead of sharing a surface with the paint.
    part(s, &root, "Windows", "box", {0, 1.95f, -0.3f}, {2.54f, 0.9f, 10.6f}, glass);
    part(s, &root, "Windscreen", "box", {0, 1.75f, 5.88f}, {2.2f, 1.4f, 0.1f}, glass);
    part(s, &root, "Roof", "box", {0, 2.68f, -0.2f}, {2.3f, 0.18f, 10.4f}, {0.92f, 0.92f, 0.90f, 1});
    part(s, &root, "Bumper", "box", {0, 0.45f, 5.95f}, {2.45f, 0.35f, 0.2f}, black);
    part(s, &root, "LampL", "box", {-0.9f, 0.85f, 5.92f}, {0.35f, 0.18f, 0.1f}, light);
    part(s, &root, "LampR", "box", {0.9f, 0.85f, 5.92f}, {0.35f, 0.18f, 0.1f}, light);
    // The cylinder's axis is Y; the 90 degree turn about Z lays it across the bus, so the scale's
    // 0.3 becomes the tyre width and 1.0 the diameter. A centre at 0.5 makes the wheel just touch
    // the ground.
    for (float z : {-3.6f, 3.9f})
        for (float x : {-1.15f, 1.15f})
            part(s, &root, "Wheel", "cylinder", {x, 0.5f, z}, {1.0f, 0.3f, 1.0f}, black, {0, 0, 90});
    return root;
}

// `at` is the middle of the footprint on the ground; the box is centred on its origin, hence the
// lift by half its height.
inline void house(Scene& s, glm::vec3 at, glm::vec3 size, glm::vec4 wall, glm::vec4 roof) {
    Object& o = part(s, nullptr, "House", "box", at + glm::vec3(0, size.y * 0.5f, 0), size, wall);
    // A child of the scaled box, so these numbers are fractions of the house: 0.5 is its top and
    // 0.04 half the roof's thickness. On a 5 m house the roof is 0.4 m thick and rests exactly on
    // the walls.
    part(s, &o, "Roof", "box", {0, 0.5f + 0.04f, 0}, {1.04f, 0.08f, 1.04f}, roof);
}

// The crown overlaps the trunk so no gap shows: at height 5 the trunk ends at 3 m and the crown
// spans about 2.4 to 5.1 m.
inline void tree(Scene& s, glm::vec3 at, float height) {
    part(s, nullptr, "Trunk", "cylinder", at + glm::vec3(0, height * 0.3f, 0), {0.35f, height * 0.6f, 0.35f},
         {0.45f, 0.30f, 0.18f, 1});
    part(s, nullptr, "Crown", "sphere", at + glm::vec3(0, height * 0.75f, 0), glm::vec3(height * 0.55f),
         {0.30f, 0.62f, 0.28f, 1});
}

/// A gently curving road along Z, as sampled points and tangents like a spline gives them.
inline void roadSamples(std::vector<glm::vec3>& points, std::vector<glm::vec3>& tangents, float length, int samples) {
    // Both ends are included, giving samples + 1 points, appended to whatever the vectors hold.
    // `samples` must be above zero because it divides. A length of 300 with 60 samples gives 61
    // points, 5 m apart, from z = -150 to 150.
    for (int i = 0; i <= samples; ++i) {
        const float z = -length * 0.5f + length * static_cast<float>(i) / samples;
        points.push_back({6.0f * std::sin(z * 0.02f), 0.02f, z});
        // The derivative of the point above with respect to z, so the two lines must change
        // together. It is not normalized, though its length stays within 1% of 1.
        tangents.push_back({6.0f * 0.02f * std::cos(z * 0.02f), 0.0f, 1.0f});
    }
}

/// The street: `blocks` rows of houses and trees along the road (each row adds 6 objects of 1 or 2 parts).
inline void street(Scene& s, int blocks) {
    auto& env = s.createObject("Environment").addComponent<engine::Environment>();
    (void)env;
    Object& sun = s.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -35, 0});
    sun.addComponent<engine::Light>();

    Object& cam = s.createObject("Main Camera");
    cam.transform().localPosition = {-3.0f, 4.5f, -13.0f};
    cam.transform().lookAt({1.5f, 1.5f, 6.0f});
    cam.addComponent<engine::Camera>();

    part(s, nullptr, "Ground", "plane", {0, 0, 0}, {400, 1, 400}, {0.47f, 0.62f, 0.33f, 1});
    std::vector<glm::vec3> points, tangents;
    roadSamples(points, tangents, 300.0f, 60);
    engine::render::MeshBuilder road;
    // A colour holds for the ribbons added after it, so each colour call must come before its own
    // strips.
    road.color({0.27f, 0.27f, 0.29f, 1}).ribbon(points, tangents, 8.0f);
    road.color({0.95f, 0.95f, 0.90f, 1});
    for (float side : {-3.6f, 3.6f}) road.ribbon(points, tangents, 0.15f, side, 0.02f);
    road.color({0.62f, 0.60f, 0.56f, 1});
    // Two metres wide and centred at 5 m, these strips run from 4 to 6 m and so meet the road's
    // edge without overlapping it.
    for (float side : {-5.0f, 5.0f}) road.ribbon(points, tangents, 2.0f, side);
    Object& roadObject = s.createObject("Road");
    auto& roadRenderer = roadObject.addComponent<engine::MeshRenderer>();
    roadRenderer.shape = "mesh";
    roadRenderer.castShadows = false;
    roadRenderer.setMesh(road.build("road"));

    bus(s, "Bus", {1.8f, 0.0f, 2.0f}, 0.0f, {0.95f, 0.72f, 0.10f, 1});
    bus(s, "Bus2", {-2.0f, 0.0f, 26.0f}, 180.0f, {0.80f, 0.18f, 0.16f, 1});

    const glm::vec4 walls[4] = {
        {0.93f, 0.86f, 0.74f, 1}, {0.80f, 0.52f, 0.42f, 1}, {0.70f, 0.78f, 0.86f, 1}, {0.96f, 0.96f, 0.94f, 1}};
    const glm::vec4 roofs[2] = {{0.55f, 0.25f, 0.20f, 1}, {0.35f, 0.36f, 0.40f, 1}};
    for (int b = 0; b < blocks; ++b) {
        // Rows stand 14 m apart starting at z = -20; the road ends at z = 150, so row centres stay
        // beside it up to b = 12 (z = 148).
        const float z = -20.0f + b * 14.0f;
        for (float side : {-1.0f, 1.0f}) {
            // The same sine as in roadSamples, so the houses follow the bend; a change to the
            // curve there has to be repeated here.
            const float x = 6.0f * std::sin(z * 0.02f) + side * 14.0f;
            // Heights cycle through 5, 11, 9 and 7 m as b grows. The right side takes the next
            // wall colour along, so houses facing each other differ.
            house(s, {x, 0, z}, {8.0f, 5.0f + static_cast<float>((b * 7) % 4) * 2.0f, 10.0f},
                  walls[(b + (side > 0)) % 4], roofs[b % 2]);
            // Subtracting side * 7.5 moves back toward the road, to 6.5 m from the row's centre
            // line; the lamp's 8.2 puts it at 5.8 m. The opposite z offsets keep tree and lamp 8 m
            // apart along the street.
            tree(s, {x - side * 7.5f, 0, z + 5.0f}, 5.0f + static_cast<float>(b % 3));
            part(s, nullptr, "Lamp", "cylinder", {x - side * 8.2f, 2.5f, z - 3.0f}, {0.15f, 5.0f, 0.15f},
                 {0.25f, 0.26f, 0.28f, 1});
        }
    }
}

}  // namespace render_scenes
