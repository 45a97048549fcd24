// Road sign faces, 256 x 256 pixels on a white plate: bold shapes and heavy borders, so that each reads from the
// chase view 40 m away (about twenty pixels across on the screen).
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/texgen/pictures.h"

namespace texgen {

namespace {
constexpr float kSize = 256, kMid = kSize / 2;
const Colour kPlate = rgb(236, 236, 232), kRed = rgb(200, 30, 36), kBlack = rgb(24, 24, 24),
             kWhite = rgb(250, 250, 248);
const Colour kBlue = rgb(24, 80, 170);

/// A warning triangle (point up) with a red rim and rounded corners; the symbol goes in its white middle.
Canvas warning() {
    Canvas c(256, 256, kPlate);
    const std::vector<glm::vec2> corners{{kMid, 22}, {238, 222}, {18, 222}};
    c.paint([&](glm::vec2 p) { return polygon(p, corners) - 10; }, kRed);
    c.paint([&](glm::vec2 p) { return polygon(p, corners) + 22; }, kWhite);
    return c;
}

float octagon(glm::vec2 p, float radius) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 8; ++i) {
        const float a = glm::two_pi<float>() * (i + 0.5f) / 8;
        v.push_back(glm::vec2(kMid, kMid) + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    return polygon(p, v);
}
}  // namespace

Canvas speedSign() {
    Canvas c(256, 256, kPlate);
    c.paint([](glm::vec2 p) { return circle(p, {kMid, kMid}, 120); }, kRed);
    c.paint([](glm::vec2 p) { return circle(p, {kMid, kMid}, 92); }, kWhite);
    c.text("30", {kMid, kMid}, 96, kBlack);
    return c;
}

Canvas stopSign() {
    Canvas c(256, 256, kPlate);
    c.paint([](glm::vec2 p) { return octagon(p, 124); }, kRed);
    c.paint([](glm::vec2 p) { return without(octagon(p, 116), octagon(p, 108)); }, kWhite);
    c.text("STOP", {kMid, kMid}, 48, kWhite);
    return c;
}

Canvas signalAheadSign() {
    Canvas c = warning();
    c.paint([](glm::vec2 p) { return box(p, {kMid, 158}, {22, 48}, 8); }, kBlack);
    c.paint([](glm::vec2 p) { return circle(p, {kMid, 124}, 13); }, kRed);
    c.paint([](glm::vec2 p) { return circle(p, {kMid, 158}, 13); }, rgb(240, 170, 20));
    c.paint([](glm::vec2 p) { return circle(p, {kMid, 192}, 13); }, rgb(30, 170, 70));
    return c;
}

Canvas crossingAheadSign() {
    // A locomotive: boiler, cab, chimney and three wheels.
    Canvas c = warning();
    c.paint([](glm::vec2 p) { return box(p, {118, 166}, {36, 16}, 4); }, kBlack);
    c.paint([](glm::vec2 p) { return box(p, {160, 152}, {16, 30}, 3); }, kBlack);
    c.paint([](glm::vec2 p) { return box(p, {160, 138}, {9, 8}); }, kWhite);  // the cab's window
    c.paint([](glm::vec2 p) { return box(p, {96, 138}, {7, 14}); }, kBlack);
    for (float x : {96.0f, 124.0f, 156.0f}) c.paint([x](glm::vec2 p) { return circle(p, {x, 192}, 11); }, kBlack);
    c.paint([](glm::vec2 p) { return box(p, {126, 203}, {56, 3}); }, kBlack);  // the rail
    return c;
}

Canvas waterSign() {
    // Three waves across the middle.
    Canvas c = warning();
    for (float y : {142.0f, 170.0f, 198.0f})
        c.paint(
            [y](glm::vec2 p) {
                if (p.x < 76 || p.x > 180) return 100.0f;
                return std::fabs(p.y - (y + 7 * std::sin((p.x - 76) * 0.12f))) - 5;
            },
            kBlue);
    return c;
}

Canvas directionSign() {
    // A white arrow pointing right on a blue plate with a white rim.
    Canvas c(256, 256, kPlate);
    c.paint([](glm::vec2 p) { return box(p, {kMid, kMid}, {122, 122}, 18); }, kWhite);
    c.paint([](glm::vec2 p) { return box(p, {kMid, kMid}, {112, 112}, 12); }, kBlue);
    c.paint([](glm::vec2 p) { return box(p, {104, kMid}, {52, 18}); }, kWhite);
    c.paint([](glm::vec2 p) { return polygon(p, {{140, 64}, {214, kMid}, {140, 192}}); }, kWhite);
    return c;
}

}  // namespace texgen
