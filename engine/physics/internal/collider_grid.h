// Where the colliders are (private to engine/physics): every collider's world bounds sit in a grid of square
// cells over the ground plane. A ray walks the cells it crosses in order, testing each shape exactly (box, ball,
// capsule) until no later cell can hold a nearer hit; contact pairs and overlap queries gather the colliders whose
// bounds meet a box. Traffic sensors cast thousands of short rays a frame and traffic moves every step: this keeps
// each ray and each move to a handful of candidates.
#pragma once
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::physics_detail {

struct ColliderRec;

/// Where a collider sits in the grid; kept on its record.
struct GridSpan {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered, inclusive
    bool large = false;                    // too many cells: kept in one list that every ray tests
    bool placed = false;
    glm::vec3 lo{0}, hi{0};  // world bounds, m
    glm::vec3 centre{0};     // the shape's centre and axes in the world, as placed
    glm::mat3 axes{1.0f};
    uint64_t stamp = 0;  // the last cast that tested it
    // The cells it covers, x then z, when they are few: gathering around it finds them without the table.
    static constexpr int kKnownCells = 4;
    int cells[kKnownCells] = {-1, -1, -1, -1};
    bool sameCells(const GridSpan& o) const {
        return placed == o.placed && large == o.large && x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1;
    }
};

/// Where a ray met a collider.
struct GridHit {
    ColliderRec* rec = nullptr;
    float distance = 0;  // m along the ray
    glm::vec3 normal{0};
};

class ColliderGrid {
public:
    static constexpr float kCell = 16.0f;  // m: a few car lengths, longer than most sensor rays are long

    /// Puts a collider where its pose and shape say (adds it the first time).
    void place(ColliderRec& r);
    void erase(ColliderRec& r);

    /// The nearest collider along a ray (unit direction) within `length` m on a layer of `layerMask`; triggers only
    /// when asked. A ray that starts inside a shape does not hit it.
    bool cast(const glm::vec3& origin, const glm::vec3& direction, float length, bool triggers, int layerMask,
              GridHit& out);
    /// Every collider whose bounds meet the box from `lo` to `hi` (m), each once. `around`: a placed span the box
    /// was grown from, whose cells are known when the box covers the same ones.
    void gather(const glm::vec3& lo, const glm::vec3& hi, std::vector<ColliderRec*>& out,
                const GridSpan* around = nullptr);

private:
    static uint64_t keyOf(int x, int z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    }
    void insert(ColliderRec& r, GridSpan& s);
    void remove(ColliderRec& r, const GridSpan& s);
    bool test(ColliderRec& r, const glm::vec3& origin, const glm::vec3& direction, float length, bool triggers,
              int layerMask, GridHit& best);

    /// The colliders of a cell, or nullptr when no collider was ever there.
    std::vector<ColliderRec*>* find(uint64_t key);
    std::vector<ColliderRec*>& make(uint64_t key);

    // Cells by key in an open-addressed table (a power of two long); a cell once made stays, emptied, so the
    // table only grows with the ground that colliders have covered.
    struct Slot {
        uint64_t key = 0;
        int cell = -1;  // index into cells_; -1: free
    };
    std::vector<Slot> slots_;
    std::vector<std::vector<ColliderRec*>> cells_;
    std::vector<ColliderRec*> large_;
    uint64_t stamp_ = 0;  // one per cast: a collider met in several cells is tested once
};

}  // namespace engine::physics_detail
