// Bus sides (512 x 128 pixels for one side of the body, the front at the right edge) and destination boards
// (256 x 64, amber lamps on black). The side windows are the model's own; the livery is what lies around them.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/texgen/pictures.h"

namespace texgen {

namespace {
/// Paint with a faint gloss: a lighter sheen toward the top of the body.
Canvas body(Colour paint) {
    Canvas c(512, 128);
    c.each([paint](glm::vec2 p, Colour) {
        const float sheen = 1.0f + 0.08f * (1.0f - p.y / 128.0f);
        const float texel = (hash(static_cast<int>(p.x), static_cast<int>(p.y), 80) - 0.5f) * 0.015f;
        return paint * (sheen + texel);
    });
    // A dark skirt along the bottom and a seam between panels every 128 pixels.
    c.paint([](glm::vec2 p) { return box(p, {256, 124}, {257, 5}); }, rgb(46, 48, 52));
    for (float x : {128.0f, 256.0f, 384.0f})
        c.paint([x](glm::vec2 p) { return box(p, {x, 64}, {0.6f, 64}); }, Colour(0.0f), 0.25f);
    return c;
}

void band(Canvas& c, float top, float height, Colour colour) {
    c.paint([=](glm::vec2 p) { return box(p, {256, top + height / 2}, {257, height / 2}); }, colour);
}

/// The lamp matrix: each lamp a dot on a three-pixel grid, lit where the text is.
Canvas board(const std::string& route, const std::string& place) {
    Canvas c(256, 64, rgb(14, 14, 12));
    const Colour amber = rgb(255, 170, 30);
    c.text(route, {34, 32}, 30, amber);
    // The place fills what is left of the board, smaller when it is long.
    const float room = 176, height = std::min(22.0f, 22.0f * room / c.textWidth(place, 22));
    c.text(place, {160, 32}, height, amber);
    c.each([](glm::vec2 p, Colour old) {
        const float dx = std::fmod(p.x, 3.0f) - 1.5f, dy = std::fmod(p.y, 3.0f) - 1.5f;
        const float dot = std::clamp(1.6f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return rgb(14, 14, 12) + (old - rgb(14, 14, 12)) * (0.35f + 0.65f * dot);
    });
    return c;
}
}  // namespace

Canvas cityBusLivery() {
    Canvas c = body(rgb(242, 242, 236));
    band(c, 82, 16, rgb(28, 140, 76));
    band(c, 102, 4, rgb(28, 140, 76));
    c.text("BUSLINE", {150, 66}, 14, rgb(20, 100, 56));
    return c;
}

Canvas coachLivery() {
    Canvas c = body(rgb(30, 64, 140));
    // A silver sweep rising toward the front.
    c.paint([](glm::vec2 p) { return polygon(p, {{0, 100}, {512, 52}, {512, 72}, {0, 112}}); }, rgb(200, 206, 214));
    c.paint([](glm::vec2 p) { return polygon(p, {{0, 114}, {512, 76}, {512, 82}, {0, 118}}); }, rgb(220, 60, 50));
    c.text("BUSLINE COACHES", {190, 66}, 14, rgb(236, 238, 242));
    return c;
}

Canvas doubleDeckerLivery() {
    Canvas c = body(rgb(196, 28, 32));
    band(c, 56, 14, rgb(236, 222, 180));
    band(c, 100, 3, rgb(236, 222, 180));
    c.text("BUSLINE", {256, 86}, 13, rgb(230, 196, 90));
    return c;
}

Canvas desertBusLivery() {
    Canvas c = body(rgb(232, 196, 120));
    band(c, 78, 10, rgb(222, 110, 36));
    band(c, 90, 6, rgb(140, 76, 40));
    band(c, 98, 3, rgb(222, 110, 36));
    c.text("BUSLINE", {150, 64}, 14, rgb(120, 64, 30));
    return c;
}

Canvas cityBusBoard() { return board("12", "CITY CENTRE"); }
Canvas coachBoard() { return board("X5", "AIRPORT"); }
Canvas doubleDeckerBoard() { return board("27", "HARBOUR"); }
Canvas desertBusBoard() { return board("40", "OASIS"); }

}  // namespace texgen
