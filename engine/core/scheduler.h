// The one scheduler for timed routines and named delayed / repeating calls.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    /// Starts a routine for its owner and runs it up to its first wait.
    static void start(Component& owner, Routine routine);
    /// Ends every routine of one component. Safe from inside one of its own routines.
    static void stopAll(const Component& owner);
    static void invoke(Component& owner, std::string_view op, double delay, double interval);
    static void cancel(const Component& owner, std::string_view op);  ///< empty op: every call of the owner
    static bool isInvoking(const Component& owner, std::string_view op);
    /// Resumes the routines and fires the calls that are due; called once a frame by the frame loop.
    static void runDue();
    /// Drops everything (tests, process shutdown).
    static void clear();
    static size_t routineCount();
    static size_t callCount();

private:
    struct CallEntry {
        HandleBase owner;
        std::string op;
        double due;
        double interval;  // < 0: once
        uint64_t seq;
        uint64_t frame;  // frame it was scheduled in: never fires in that frame
        bool cancelled = false;
        bool done = false;
    };
    static std::vector<CallEntry> calls_;
    static uint64_t callSeq_;
};

}  // namespace engine
