// The busy scene shared by the frame-loop benchmark and its engine test.
#include "tests/support/busy_scene.h"

#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"

namespace testsupport {

using namespace engine;

void BusyWorker::describe(TypeBuilder<BusyWorker>& t) { t.op("FarOff", &BusyWorker::FarOff); }
BUSLINE_REGISTER(BusyWorker)

void BusyBroadcaster::describe(TypeBuilder<BusyBroadcaster>&) {}
BUSLINE_REGISTER(BusyBroadcaster)

void BusyWorker::onEnable() {
    startRoutine(pulse());
    invoke("FarOff", 1e9);  // stays pending: every frame's scheduler pass walks past it
}

void BusyWorker::update() {
    ++updates;
    object().transform().localPosition.x += Time::deltaTime();
}

// Never returns: each pass waits first and counts afterwards, so the first pulse comes 0.25 s
// after onEnable starts the routine.
Routine BusyWorker::pulse() {
    for (;;) {
        co_await seconds(0.25);
        ++pulses;
    }
}

void BusyBroadcaster::update() {
    ++raised;
    stepped.raise(Time::deltaTime());
}

// The returned pointers do not own anything; they point into the scene handed to SceneManager at
// the end and are valid only while that scene lives.
BusyScene buildBusyScene(int objects, int handlers) {
    BusyScene out;
    auto scene = std::make_unique<Scene>("busy");
    out.broadcaster = &scene->createObject("Broadcaster").addComponent<BusyBroadcaster>();
    for (int i = 0; i < objects; ++i)
        out.workers.push_back(&scene->createObject("Worker" + std::to_string(i)).addComponent<BusyWorker>());
    // Handlers are dealt out in turn: with 3 workers and 5 handlers, workers 0 and 1 get two each
    // and worker 2 gets one. The empty check keeps the modulo from dividing by zero.
    for (int j = 0; j < handlers && !out.workers.empty(); ++j) {
        BusyWorker* w = out.workers[static_cast<size_t>(j) % out.workers.size()];
        out.broadcaster->stepped.add(*w, [w](float v) { w->received += v; });
    }
    // Adopted last, so every worker and handler is in place before the scene goes live.
    SceneManager::adopt(std::move(scene));
    return out;
}

}  // namespace testsupport
