/*
 * Finds the colliders that a ray or a box may meet by sorting their world bounds into square cells
 * over the ground plane, x and z. A hash table maps a cell's key to an index into cells_, and
 * colliders over too many cells go to one list that each query looks through. place must run again
 * after a pose or shape changes, and erase before the record is freed, because the cells hold
 * plain pointers. Each query raises stamp_ and marks what it has looked at, so a collider in
 * several cells is handled once.
 */
#include "engine/physics/internal/collider_grid.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vector_relational.hpp>
#include <limits>

#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kLargeCells = 64;       // a collider over more cells than this is tested by every ray instead
constexpr double kFarCell = 1 << 29;  // cell indices are clamped here, far beyond any level

// Floor keeps cells even across zero: a coordinate just below 0 lands in cell -1. The clamp comes
// first because casting a value too big for int is undefined.
int cellOf(float v) {
    return static_cast<int>(std::clamp(std::floor(static_cast<double>(v) / ColliderGrid::kCell), -kFarCell, kFarCell));
}

glm::mat3 basisOf(const btTransform& t) {
    const btMatrix3x3& b = t.getBasis();
    glm::mat3 m;
    // glm indexes by column first and Bullet by row first, so m[c] becomes the shape's local axis
    // c in world space.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[c][r] = b[r][c];
    return m;
}

/// Half sizes of a shape along its own axes before rotation.
glm::vec3 localHalf(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return s.halfExtents;
        case ColliderShape::Kind::Sphere:
            return glm::vec3(s.radius);
        case ColliderShape::Kind::Capsule: {
            glm::vec3 h(s.radius);
            h[s.axis] += s.height / 2;
            return h;
        }
    }
    return glm::vec3(s.radius);
}

/// Entry of a ray into an axis-aligned box, or false; `inside` when it starts within.
bool slab(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi, float length, float& tEnter,
          int& axis) {
    float t0 = 0, t1 = length;
    // Stays -1 when the ray starts inside or on the box, as no face is then entered after distance
    // 0; hitShape counts that as no hit.
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float a = (lo[i] - o[i]) * inv, b = (hi[i] - o[i]) * inv;
        if (a > b) std::swap(a, b);
        // The box is entered at the last of the near faces. From x = -3 along +x, faces at -1 and
        // 1 give a = 2 and b = 4, so t0 is 2.
        if (a > t0) t0 = a, axis = i;
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

/// First entry of a ray into a ball about the origin; false when it misses or starts inside.
bool ball(const glm::vec3& o, const glm::vec3& d, float r, float& t) {
    // Solves t*t + 2*b*t + c = 0, which needs a unit-length d. With o = (-3, 0, 0), d = (1, 0, 0)
    // and r = 1: b = -3, c = 8, disc = 1, so t = 2.
    float b = glm::dot(o, d), c = glm::dot(o, o) - r * r;
    if (c <= 0) return false;
    float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

/// The exact first hit of a ray in a shape's own frame (centre at the origin); false when it misses or starts
/// inside. `normal` is in the same frame.
bool hitShape(const ColliderShape& s, const glm::vec3& o, const glm::vec3& d, float length, float& t,
              glm::vec3& normal) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 h = s.halfExtents;
            int axis;
            if (!slab(o, d, -h, h, length, t, axis) || axis < 0) return false;  // no entry axis: starts inside
            normal = glm::vec3(0);
            normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
            return true;
        }
        case ColliderShape::Kind::Sphere:
            if (!ball(o, d, s.radius, t) || t > length) return false;
            normal = glm::normalize(o + d * t);
            return true;
        case ColliderShape::Kind::Capsule: {
            glm::vec3 a(0);
            a[s.axis] = 1;
            const float half = s.height / 2, r = s.radius;
            // Inside the capsule: within its radius of the segment between the end centres.
            glm::vec3 nearest = a * std::clamp(glm::dot(o, a), -half, half);
            if (glm::dot(o - nearest, o - nearest) <= r * r) return false;
            // Starting outside, the first entry is the nearest of the side's and the two end balls' entries.
            bool found = false;
            glm::vec3 op = o - a * glm::dot(o, a), dp = d - a * glm::dot(d, a);
            // Without the part along the axis the side is a circle: A*t*t + 2*B*t + C = 0. A near
            // zero means the ray runs along the axis and can only enter through an end ball.
            float A = glm::dot(dp, dp), B = glm::dot(op, dp), C = glm::dot(op, op) - r * r;
            if (A > 1e-12f && B * B - A * C >= 0) {
                float ts = (-B - std::sqrt(B * B - A * C)) / A;
                if (ts >= 0 && std::fabs(glm::dot(o + d * ts, a)) <= half) {
                    t = ts, found = true;
                    glm::vec3 p = o + d * ts;
                    normal = glm::normalize(p - a * glm::dot(p, a));
                }
            }
            for (float end : {-half, half}) {
                float te;
                glm::vec3 c = a * end;
                if (ball(o - c, d, r, te) && (!found || te < t)) {
                    t = te, found = true;
                    normal = glm::normalize(o + d * te - c);
                }
            }
            return found && t <= length;
        }
    }
    return false;
}

}  // namespace

namespace {
size_t slotOf(uint64_t key, size_t size) {
    // The mask works as a remainder only for a power of two, which make keeps by starting at 64
    // slots and doubling.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
}
}  // namespace

std::vector<ColliderRec*>* ColliderGrid::find(uint64_t key) {
    if (slots_.empty()) return nullptr;
    // Linear probing ends at the first empty slot, and make leaves at least half of them empty.
    // The returned pointer lasts only until make adds a cell, which may move cells_.
    for (size_t i = slotOf(key, slots_.size());; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& s = slots_[i];
        if (s.cell < 0) return nullptr;
        if (s.key == key) return &cells_[static_cast<size_t>(s.cell)];
    }
}

std::vector<ColliderRec*>& ColliderGrid::make(uint64_t key) {
    if (auto* cell = find(key)) return *cell;
    // 64 slots take 32 cells; the 33rd gives 66 > 64 and doubles the table. Old keys are hashed
    // again, since their slot depends on the size.
    if ((cells_.size() + 1) * 2 > slots_.size()) {  // at most half full: probes stay short
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        for (const Slot& s : old)
            if (s.cell >= 0) {
                size_t i = slotOf(s.key, slots_.size());
                while (slots_[i].cell >= 0) i = (i + 1) & (slots_.size() - 1);
                slots_[i] = s;
            }
    }
    size_t i = slotOf(key, slots_.size());
    while (slots_[i].cell >= 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{key, static_cast<int>(cells_.size())};
    return cells_.emplace_back();
}

void ColliderGrid::place(ColliderRec& r) {
    const glm::mat3 basis = basisOf(r.pose);
    const glm::vec3 centre = toGlm(r.pose.getOrigin());
    const glm::vec3 h = localHalf(r.shape);
    // Half the bounds of a turned box: each local axis adds its absolute share. Half sizes (2, 1,
    // 1) turned 90 degrees about Y reach (1, 1, 2).
    glm::vec3 reach = r.shape.kind == ColliderShape::Kind::Sphere
                          ? h
                          : glm::abs(basis[0]) * h.x + glm::abs(basis[1]) * h.y + glm::abs(basis[2]) * h.z;
    GridSpan next = r.grid;
    next.centre = centre;
    next.axes = basis;
    next.lo = centre - reach;
    next.hi = centre + reach;
    next.x0 = cellOf(next.lo.x), next.x1 = cellOf(next.hi.x);
    next.z0 = cellOf(next.lo.z), next.z1 = cellOf(next.hi.z);
    // Widened first, as two clamped spans can multiply past 32 bits. 8 by 8 cells still go into
    // the grid, 9 by 8 is large.
    next.large =
        (static_cast<int64_t>(next.x1) - next.x0 + 1) * (static_cast<int64_t>(next.z1) - next.z0 + 1) > kLargeCells;
    next.placed = true;
    // A move within the same cells only refreshes the bounds. Otherwise remove needs the old span
    // and insert fills the indices in next, so both run before r.grid is overwritten.
    if (!next.sameCells(r.grid)) {
        if (r.grid.placed) remove(r, r.grid);
        insert(r, next);
    }
    r.grid = next;
}

void ColliderGrid::erase(ColliderRec& r) {
    if (r.grid.placed) remove(r, r.grid);
    r.grid = GridSpan{};
}

void ColliderGrid::insert(ColliderRec& r, GridSpan& s) {
    if (s.large) {
        large_.push_back(&r);
        return;
    }
    int known = 0;
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) {
            std::vector<ColliderRec*>& cell = make(keyOf(x, z));
            cell.push_back(&r);
            // An index, not a pointer, as a later make may move cells_. It stays right because
            // cells are only appended and remain when empty.
            if (known < GridSpan::kKnownCells) s.cells[known++] = static_cast<int>(&cell - cells_.data());
        }
}

// s must be the span the collider was inserted with, or pointers to it stay behind in the cells s
// misses.
void ColliderGrid::remove(ColliderRec& r, const GridSpan& s) {
    if (s.large) {
        std::erase(large_, &r);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (auto* cell = find(keyOf(x, z))) std::erase(*cell, &r);
}

bool ColliderGrid::test(ColliderRec& r, const glm::vec3& origin, const glm::vec3& direction, float length,
                        bool triggers, int layerMask, GridHit& best) {
    if (r.grid.stamp == stamp_) return false;
    r.grid.stamp = stamp_;
    if (!(r.layers & layerMask) || (r.trigger && !triggers)) return false;
    float limit = best.rec ? best.distance : length, tBox;
    int axis;
    if (!slab(origin, direction, r.grid.lo, r.grid.hi, limit, tBox, axis)) return false;
    // A vector on the left multiplies by the transpose, which undoes a rotation. Lengths are kept,
    // so t is still a world distance.
    const glm::vec3 o = (origin - r.grid.centre) * r.grid.axes, d = direction * r.grid.axes;  // into the shape's frame
    float t;
    glm::vec3 normal;
    if (!hitShape(r.shape, o, d, limit, t, normal)) return false;
    // At equal distance the lower serial wins, so the answer does not depend on which cell came
    // first.
    if (best.rec && (t > best.distance || (t == best.distance && r.serial > best.rec->serial))) return false;
    best.rec = &r;
    best.distance = t;
    best.normal = r.grid.axes * normal;
    return true;
}

// Appends to out, without clearing it, the colliders whose bounds meet or touch the box; their
// exact shapes are not compared. around saves hash lookups when it covers the same cells.
void ColliderGrid::gather(const glm::vec3& lo, const glm::vec3& hi, std::vector<ColliderRec*>& out,
                          const GridSpan* around) {
    ++stamp_;
    auto take = [&](ColliderRec* r) {
        if (r->grid.stamp == stamp_) return;
        r->grid.stamp = stamp_;
        if (glm::all(glm::lessThanEqual(r->grid.lo, hi)) && glm::all(glm::lessThanEqual(lo, r->grid.hi)))
            out.push_back(r);
    };
    for (ColliderRec* r : large_) take(r);
    const int x0 = cellOf(lo.x), x1 = cellOf(hi.x), z0 = cellOf(lo.z), z1 = cellOf(hi.z);
    if ((static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1) > kLargeCells) {
        for (auto& cell : cells_)  // a box over much ground: every collider there is sooner walked than its cells
            for (ColliderRec* r : cell) take(r);
        return;
    }
    // The stored indices serve only if insert wrote all of them for this very range, since next
    // follows insert's order of x, then z.
    const bool known =
        around && around->placed && !around->large && x0 == around->x0 && x1 == around->x1 && z0 == around->z0 &&
        z1 == around->z1 &&
        (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(z1) - z0 + 1) <= GridSpan::kKnownCells;
    int next = 0;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (auto* cell = known ? &cells_[static_cast<size_t>(around->cells[next++])] : find(keyOf(x, z)))
                for (ColliderRec* r : *cell) take(r);
}

// direction must have length 1, as distances along it are compared with length and with the cell
// borders.
bool ColliderGrid::cast(const glm::vec3& origin, const glm::vec3& direction, float length, bool triggers, int layerMask,
                        GridHit& out) {
    out = GridHit{};
    ++stamp_;
    for (ColliderRec* r : large_) test(*r, origin, direction, length, triggers, layerMask, out);

    // Walk the cells the ray crosses over the ground plane, nearest first.
    int x = cellOf(origin.x), z = cellOf(origin.z);
    const int stepX = direction.x > 0 ? 1 : -1, stepZ = direction.z > 0 ? 1 : -1;
    auto firstBorder = [](float from, float dir, int cell, int step) {
        if (std::fabs(dir) < 1e-12f) return kInf;
        float border = static_cast<float>(cell + (step > 0 ? 1 : 0)) * kCell;
        return (border - from) / dir;
    };
    float nextX = firstBorder(origin.x, direction.x, x, stepX), nextZ = firstBorder(origin.z, direction.z, z, stepZ);
    const float everyX = std::fabs(direction.x) < 1e-12f ? kInf : kCell / std::fabs(direction.x);
    const float everyZ = std::fabs(direction.z) < 1e-12f ? kInf : kCell / std::fabs(direction.z);
    for (;;) {
        if (auto* cell = find(keyOf(x, z)))
            for (ColliderRec* r : *cell) test(*r, origin, direction, length, triggers, layerMask, out);
        float leave = std::min(nextX, nextZ);
        // A hit beyond this cell's exit does not end the walk, as a nearer collider may stand in a
        // cell between. A vertical ray has an infinite leave and stops after its own cell.
        if (leave >= length || (out.rec && out.distance <= leave)) break;
        if (nextX < nextZ)
            x += stepX, nextX += everyX;
        else
            z += stepZ, nextZ += everyZ;
    }
    return out.rec != nullptr;
}

}  // namespace engine::physics_detail
