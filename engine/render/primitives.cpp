// The built-in shapes. Segment counts stay low: software GL draws about a million triangles a second, and a
// scene holds hundreds of these.
#include "engine/render/primitives.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render {

namespace {
constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 8;      // pole to pole on a sphere; half of them per capsule cap

struct Parts {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;

    uint32_t add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        v.push_back({p, n, {255, 255, 255, 255}, uv});
        return static_cast<uint32_t>(v.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    /// A quad a-b-c-d whose outside is cross(b - a, d - a).
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    /// A flat unit face centred at `c` with outward normal `n`; `right` and `up` are the directions a texture's
    /// u and v run in, as seen from outside. In this left-handed world cross(right, up) = -n for every face.
    void face(const glm::vec3& c, const glm::vec3& n, const glm::vec3& right, const glm::vec3& up) {
        uint32_t a = add(c - (right + up) * 0.5f, n, {0, 0});
        uint32_t b = add(c + (right - up) * 0.5f, n, {1, 0});
        uint32_t cc = add(c + (right + up) * 0.5f, n, {1, 1});
        uint32_t d = add(c - (right - up) * 0.5f, n, {0, 1});
        quad(a, d, cc, b);
    }
    /// A grid of rows of kSegments + 1 vertices, rows running down the shape; poles give no degenerate triangles.
    void rows(uint32_t first, int rowCount, const std::vector<bool>& poleRow) {
        const uint32_t stride = kSegments + 1;
        for (int r = 0; r + 1 < rowCount; ++r)
            for (uint32_t s = 0; s < kSegments; ++s) {
                uint32_t a = first + r * stride + s, b = a + 1, d = a + stride, c = d + 1;
                if (poleRow[r])
                    tri(a, c, d);
                else if (poleRow[r + 1])
                    tri(a, b, c);
                else
                    quad(a, b, c, d);
            }
    }
    /// A ring of kSegments + 1 vertices at height y; the normal leans by `normalY` (0 for a straight side).
    /// `v` is the texture row; u runs once around.
    void ring(float radius, float y, float normalRadius, float normalY, float v) {
        for (int s = 0; s <= kSegments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            glm::vec3 dir(std::cos(phi), 0.0f, std::sin(phi));
            add(dir * radius + glm::vec3(0, y, 0), glm::normalize(dir * normalRadius + glm::vec3(0, normalY, 0)),
                {static_cast<float>(s) / kSegments, v});
        }
    }
    /// A flat disc cap at height y, facing up (+1) or down (-1).
    void cap(float y, float facing) {
        glm::vec3 n(0, facing, 0);
        // The texture lies flat on the disc, as on the top of a box.
        uint32_t centre = add({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t rim = static_cast<uint32_t>(v.size());
        for (int s = 0; s <= kSegments; ++s) {
            float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            float x = 0.5f * std::cos(phi), z = 0.5f * std::sin(phi);
            add({x, y, z}, n, {x + 0.5f, facing > 0 ? z + 0.5f : 0.5f - z});
        }
        for (uint32_t s = 0; s < kSegments; ++s) {
            if (facing > 0)
                tri(centre, rim + s + 1, rim + s);
            else
                tri(centre, rim + s, rim + s + 1);
        }
    }
    /// Hemisphere-or-sphere rings from latitude `fromRing` to `toRing` (of kRings), shifted up by `lift`; the
    /// texture's v runs from 0 at the bottom to 1 at the top of a shape `height` tall.
    void latitudes(int fromRing, int toRing, float lift, float height, std::vector<bool>& poles) {
        for (int r = fromRing; r <= toRing; ++r) {
            float theta = glm::pi<float>() * static_cast<float>(r) / kRings;
            float sr = std::sin(theta), cr = std::cos(theta);
            float y = 0.5f * cr + lift;
            ring(0.5f * sr, y, sr, cr, y / height + 0.5f);
            poles.push_back(r == 0 || r == kRings);
        }
    }
};

Parts box() {
    Parts p;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    p.face(Y * 0.5f, Y, X, Z);
    p.face(-Y * 0.5f, -Y, X, -Z);
    p.face(X * 0.5f, X, Z, Y);
    p.face(-X * 0.5f, -X, -Z, Y);
    p.face(Z * 0.5f, Z, -X, Y);
    p.face(-Z * 0.5f, -Z, X, Y);
    return p;
}

Parts plane() {
    Parts p;
    p.face({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    return p;
}

Parts cylinder() {
    Parts p;
    p.ring(0.5f, 0.5f, 1, 0, 1);
    p.ring(0.5f, -0.5f, 1, 0, 0);
    p.rows(0, 2, {false, false});
    p.cap(0.5f, 1);
    p.cap(-0.5f, -1);
    return p;
}

Parts sphere() {
    Parts p;
    std::vector<bool> poles;
    p.latitudes(0, kRings, 0, 1, poles);
    p.rows(0, kRings + 1, poles);
    return p;
}

Parts capsule() {
    // Two hemispheres half a metre apart; the rows between the two equators form the straight side.
    Parts p;
    std::vector<bool> poles;
    p.latitudes(0, kRings / 2, 0.5f, 2, poles);
    p.latitudes(kRings / 2, kRings, -0.5f, 2, poles);
    p.rows(0, static_cast<int>(poles.size()), poles);
    return p;
}
}  // namespace

std::shared_ptr<const Mesh> makePrimitive(Shape s) {
    Parts p;
    switch (s) {
        case Shape::Box:
            p = box();
            break;
        case Shape::Cylinder:
            p = cylinder();
            break;
        case Shape::Sphere:
            p = sphere();
            break;
        case Shape::Capsule:
            p = capsule();
            break;
        case Shape::Plane:
            p = plane();
            break;
    }
    return std::make_shared<const Mesh>(std::string(shapeName(s)), std::move(p.v), std::move(p.i));
}

}  // namespace engine::render
