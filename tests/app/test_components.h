// Components the app tests drive through scripts: a gauge with a field of every kind and operations with every
// argument kind.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/value.h"

namespace apptest {

/// A struct field: a row of designer values inside a component.
struct Dial {
    BUSLINE_STRUCT(Dial)
    float angle = 90;
    engine::ObjectRef needle;
};

class Gauge : public engine::Component {
    BUSLINE_COMPONENT(Gauge)
public:
    int count = 3;
    float level = 0.25f;
    bool lit = true;
    std::string label = "main";
    glm::vec3 offset{1, 2, 3};
    engine::Handle<Gauge> next;
    engine::ObjectRef panel;
    std::vector<int> marks{4, 5};
    Dial dial;
    int pingAtFrame = -1;  ///< logs "ping" in the update of this frame
    float growth = 0;      ///< added to `level` in every update
    bool rolls = false;    ///< its start step logs a random number
    int chatter = 0;       ///< "chatter" lines logged in every update

    // What the operations and the per-frame step saw, by frame number.
    std::vector<uint64_t> bumpFrames, spaceFrames;
    std::string said;
    engine::ObjectRef shown;

    void start() override;
    void update() override;
    void Bump();
    void Add(int n) { count += n; }
    void SetLevel(float v) { level = v; }
    void SetLit(bool v) { lit = v; }
    void Say(std::string s) { said = std::move(s); }
    void Show(engine::Object* o) { shown = o; }
    void Link(Gauge* g) { next = g; }
};

/// Only ever placed on inactive objects (addresses by type fall back to those).
class Idle : public engine::Component {
    BUSLINE_COMPONENT(Idle)
};

}  // namespace apptest
