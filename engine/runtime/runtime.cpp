// The registry of the run's services, walked in teardown order.
#include "engine/runtime/runtime.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

namespace {
struct Joined {
    Runtime::Step end;
    Runtime::Step start;
};
constexpr std::size_t kServices = static_cast<std::size_t>(Service::Scenes) + 1;
using Registry = std::array<std::vector<Joined>, kServices>;

// Filled by static initialisers all over the libraries: built on first use.
Registry& registry() {
    static Registry r;
    return r;
}

template <class F>
void inTeardownOrder(F&& f) {
    Registry& r = registry();
    for (std::size_t i = kServices; i-- > 0;)
        for (const Joined& j : r[i]) f(j);
}
}  // namespace

bool Runtime::join(Service service, Step end, Step start) {
    registry()[static_cast<std::size_t>(service)].push_back({end, start});
    return true;
}

void Runtime::shutdown() {
    inTeardownOrder([](const Joined& j) {
        if (j.end) j.end();
    });
}

void Runtime::reset() {
    inTeardownOrder([](const Joined& j) {
        if (j.end) j.end();
        if (j.start) j.start();
    });
}

}  // namespace engine
