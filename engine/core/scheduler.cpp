// Routines and delayed calls share one clock and one place in the frame (after the per-frame steps).
#include "engine/core/scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/runtime/runtime.h"

namespace engine {

namespace {
struct Entry {
    HandleBase owner;
    Routine::Handle h;
    bool cancelled = false;
    bool running = false;
};
std::vector<std::unique_ptr<Entry>> g_routines;
int g_depth = 0;
}  // namespace

std::vector<Scheduler::CallEntry> Scheduler::calls_;
uint64_t Scheduler::callSeq_ = 0;

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = unscaled ? RoutineWait::Kind::UnscaledSeconds : RoutineWait::Kind::ScaledSeconds;
    w.until = (unscaled ? Time::unscaledTime() : Time::time()) + seconds;
    w.frame = Time::frameCount();
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount();
}

static void resumeEntry(Entry& e) {
    // The entry may move while it runs (it can start other routines), so work on a copy of its handle.
    Routine::Handle h = e.h;
    e.running = true;
    ++g_depth;
    h.resume();
    --g_depth;
}

static void sweepRoutines() {
    if (g_depth > 0) return;  // a routine is on the stack: destroying frames now could pull the floor from under it
    std::erase_if(g_routines, [](const std::unique_ptr<Entry>& e) {
        if (e->running) return false;
        if (e->cancelled || e->h.done()) {
            e->h.destroy();
            return true;
        }
        return false;
    });
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    g_routines.push_back(std::make_unique<Entry>(Entry{HandleBase{owner.handleId()}, h}));
    Entry* e = g_routines.back().get();
    resumeEntry(*e);
    e->running = false;
    sweepRoutines();
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : g_routines)
        if (e->owner.id.index == owner.handleId().index && e->owner.id.generation == owner.handleId().generation)
            e->cancelled = true;
    sweepRoutines();
}

static bool due(const RoutineWait& w) {
    if (Time::frameCount() <= w.frame) return false;  // never resume in the frame that suspended
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledSeconds:
            return Time::time() >= w.until;
        case RoutineWait::Kind::UnscaledSeconds:
            return Time::unscaledTime() >= w.until;
    }
    return true;
}

void Scheduler::invoke(Component& owner, std::string_view op, double delay, double interval) {
    if (!owner.type().findOperation(op)) {
        Log::error("invoke: " + std::string(owner.typeName()) + " on " + owner.object().path() +
                   " has no operation \"" + std::string(op) + "\"; the call is ignored");
        return;
    }
    calls_.push_back(CallEntry{HandleBase{owner.handleId()}, std::string(op), Time::time() + delay, interval,
                               ++callSeq_, Time::frameCount()});
}

void Scheduler::cancel(const Component& owner, std::string_view op) {
    for (auto& c : calls_)
        if (c.owner.id.index == owner.handleId().index && c.owner.id.generation == owner.handleId().generation &&
            (op.empty() || c.op == op))
            c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view op) {
    for (auto& c : calls_)
        if (!c.cancelled && !c.done && c.owner.id.index == owner.handleId().index &&
            c.owner.id.generation == owner.handleId().generation && (op.empty() || c.op == op))
            return true;
    return false;
}

void Scheduler::runDue() {
    // Routines first, in the order they were started; ones started during this pass wait for the next frame.
    size_t n = g_routines.size();
    for (size_t i = 0; i < n && i < g_routines.size(); ++i) {
        Entry* e = g_routines[i].get();
        if (e->cancelled || e->h.done()) continue;
        if (e->owner.empty()) {
            e->cancelled = true;
            continue;
        }
        if (!due(e->h.promise().wait)) continue;
        resumeEntry(*e);
        e->running = false;
    }
    sweepRoutines();

    // Delayed calls in the order they fall due; a repeating call is rescheduled before it runs so it may cancel itself.
    std::vector<std::pair<double, uint64_t>> dueCalls;
    for (const CallEntry& c : calls_)
        if (!c.cancelled && !c.done && Time::frameCount() > c.frame && Time::time() >= c.due)
            dueCalls.emplace_back(c.due, c.seq);
    std::sort(dueCalls.begin(), dueCalls.end());
    for (auto [when, seq] : dueCalls) {
        // Looked up again each time: a call fired earlier in this pass may have cancelled this one or added others.
        auto it = std::find_if(calls_.begin(), calls_.end(), [seq = seq](const CallEntry& c) { return c.seq == seq; });
        if (it == calls_.end() || it->cancelled) continue;
        auto* owner = static_cast<Component*>(it->owner.raw());
        std::string op = it->op;
        if (it->interval >= 0)
            it->due += std::max(it->interval, 1e-6);
        else
            it->done = true;
        if (!owner) continue;
        if (const OperationInfo* info = owner->type().findOperation(op)) info->invoke(*owner, Value{});
    }
    std::erase_if(calls_, [](const CallEntry& c) { return c.cancelled || c.done || c.owner.empty(); });
}

void Scheduler::clear() {
    for (auto& e : g_routines)
        if (!e->running) e->h.destroy();
    g_routines.clear();
    calls_.clear();
}

size_t Scheduler::routineCount() {
    size_t n = 0;
    for (auto& e : g_routines)
        if (!e->cancelled && !e->h.done()) ++n;
    return n;
}

size_t Scheduler::callCount() {
    size_t n = 0;
    for (auto& c : calls_)
        if (!c.cancelled && !c.done) ++n;
    return n;
}

BUSLINE_JOIN_RUNTIME(Service::Scheduler, &Scheduler::clear, nullptr)

}  // namespace engine
