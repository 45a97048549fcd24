// Physics steps per second: N trigger volumes moving through a field of M static trigger zones, each fixed step
// a whole frame (the movers' fixed step, the physics step and its trigger messages).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {

uint64_t g_messages = 0;

/// Drives along +X at a steady speed and comes round again at the end of its row.
class Shuttle : public Component {
    BUSLINE_COMPONENT(Shuttle)
public:
    float speed = 10.0f;  ///< m/s
    float rowEnd = 0.0f;  ///< m
    void fixedUpdate() override {
        glm::vec3& p = object().transform().localPosition;
        p.x += speed * Time::deltaTime();
        if (p.x > rowEnd) p.x -= rowEnd + 2.0f;
    }
    void onTriggerEnter(Collider&) override { ++g_messages; }
    void onTriggerStay(Collider&) override { ++g_messages; }
    void onTriggerExit(Collider&) override { ++g_messages; }
};
void Shuttle::describe(TypeBuilder<Shuttle>& t) { t.field("speed", &Shuttle::speed); }
BUSLINE_REGISTER(Shuttle)

// Zones are 2 m pillars on a 4 m grid; each mover has a lane of its own (a row of zones and a height), so movers
// never meet each other and spend about three quarters of their time inside some zone.
std::unique_ptr<Scene> field(int movers, int zones) {
    auto scene = std::make_unique<Scene>("field");
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(zones))));
    int levels = (movers + side - 1) / side;
    float height = 2.0f * levels + 2.0f;
    for (int i = 0; i < zones; ++i) {
        Object& z = scene->createObject("Zone" + std::to_string(i));
        z.transform().localPosition = {4.0f * static_cast<float>(i / side), height / 2,
                                       4.0f * static_cast<float>(i % side)};
        auto& box = z.addComponent<BoxCollider>();
        box.size = {2, height, 2};
        box.isTrigger = true;
    }
    float rowEnd = 4.0f * static_cast<float>(side) - 2.0f;
    for (int k = 0; k < movers; ++k) {
        Object& m = scene->createObject("Mover" + std::to_string(k));
        int row = k % side, level = k / side;
        m.transform().localPosition = {std::fmod(1.37f * static_cast<float>(k), rowEnd), 1.0f + 2.0f * level,
                                       4.0f * row};
        auto& ball = m.addComponent<SphereCollider>();
        ball.radius = 0.5f;
        ball.isTrigger = true;
        m.addComponent<Shuttle>().rowEnd = rowEnd;
    }
    return scene;
}

void PhysicsFixedSteps(benchmark::State& state) {
    int movers = static_cast<int>(state.range(0)), zones = static_cast<int>(state.range(1));
    FrameLoop::resetForTests();
    Physics::install();
    SceneManager::adopt(field(movers, zones));
    FrameLoop::frame(Time::fixedDeltaTime);  // colliders join Bullet at their first step
    g_messages = 0;
    double contacts = 0;
    for (auto _ : state) {
        FrameLoop::frame(Time::fixedDeltaTime);
        contacts += static_cast<double>(Physics::world()->contactCount());
    }
    state.SetItemsProcessed(state.iterations());  // items per second = fixed steps per second
    state.counters["contacts"] = contacts / static_cast<double>(state.iterations());
    state.counters["messages"] = static_cast<double>(g_messages) / static_cast<double>(state.iterations());
    FrameLoop::resetForTests();
}
BENCHMARK(PhysicsFixedSteps)
    ->ArgNames({"moving", "zones"})
    ->ArgsProduct({{10, 100, 1000}, {10, 100, 1000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Dynamic boxes dropped onto a floor of static solid tiles: the simulation, the write-back and collision messages.
std::unique_ptr<Scene> yard(int bodies, int tiles) {
    auto scene = std::make_unique<Scene>("yard");
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(tiles))));
    for (int i = 0; i < tiles; ++i) {
        Object& t = scene->createObject("Tile" + std::to_string(i));
        t.transform().localPosition = {2.0f * static_cast<float>(i / side), -0.5f, 2.0f * static_cast<float>(i % side)};
        t.addComponent<BoxCollider>().size = {2, 1, 2};
    }
    int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(bodies))));
    float spacing = 2.0f * static_cast<float>(side) / static_cast<float>(across);
    for (int k = 0; k < bodies; ++k) {
        Object& b = scene->createObject("Crate" + std::to_string(k));
        b.transform().localPosition = {spacing * static_cast<float>(k / across),
                                       0.6f + 0.1f * static_cast<float>(k % 7),
                                       spacing * static_cast<float>(k % across)};
        b.addComponent<BoxCollider>().size = glm::vec3(0.8f);
        b.addComponent<Rigidbody>();
    }
    return scene;
}

void PhysicsBodiesOnStaticTiles(benchmark::State& state) {
    FrameLoop::resetForTests();
    Physics::install();
    SceneManager::adopt(yard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    for (int i = 0; i < 50; ++i) FrameLoop::frame(Time::fixedDeltaTime);  // let them land
    for (auto _ : state) FrameLoop::frame(Time::fixedDeltaTime);
    state.SetItemsProcessed(state.iterations());
    state.counters["contacts"] = static_cast<double>(Physics::world()->contactCount());
    FrameLoop::resetForTests();
}
BENCHMARK(PhysicsBodiesOnStaticTiles)
    ->ArgNames({"bodies", "tiles"})
    ->ArgsProduct({{10, 100}, {100, 1000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
