// Run events: multicast, one argument, handlers called in the order they were added.
// A component adds its handler when enabled and removes it (by owner) when disabled.
// Adding or removing during a raise is safe: removed handlers are skipped, added ones wait for the next raise.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

template <class Arg>
class RunEvent {
public:
    using Fn = std::function<void(Arg)>;

    /// Adds a handler owned by a component.
    void add(const Component& owner, Fn fn) {
        handlers_.push_back({HandleBase{owner.handleId()}, std::move(fn), false});
    }
    /// Removes the handlers the same component added.
    void remove(const Component& owner) {
        for (auto& h : handlers_)
            if (h.owner.id.index == owner.handleId().index && h.owner.id.generation == owner.handleId().generation)
                h.removed = true;
        compact();
    }
    /// Calls every handler with the argument; with no handler it does nothing.
    void raise(Arg arg) {
        ++raising_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].removed) continue;
            if (handlers_[i].owner.empty()) {  // owner destroyed without removing: drop it
                handlers_[i].removed = true;
                continue;
            }
            Fn fn = handlers_[i].fn;  // the list may grow during the call
            fn(arg);
        }
        --raising_;
        compact();
    }
    size_t handlerCount() const {
        size_t n = 0;
        for (auto& h : handlers_) n += !h.removed;
        return n;
    }
    /// Drops every handler (the run-wide reset of tests).
    void clear() {
        for (auto& h : handlers_) h.removed = true;
        compact();
    }

private:
    struct Entry {
        HandleBase owner;
        Fn fn;
        bool removed;
    };
    void compact() {
        if (raising_ == 0) std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> handlers_;
    int raising_ = 0;
};

}  // namespace engine
