// The platform, decided at compile time.
#include "engine/platform/runtime_platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {
// Answers with the platform chosen by compiler macros unless an override is set; an empty override
// restores the built one.
std::optional<RuntimePlatform> g_override;

constexpr RuntimePlatform built() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // __APPLE__ is defined for both Apple systems, so the narrower test must come first.
    return RuntimePlatform::IPhone;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#else
    return RuntimePlatform::Linux;
#endif
}
}  // namespace

RuntimePlatform runtimePlatform() { return g_override.value_or(built()); }
void overrideRuntimePlatform(std::optional<RuntimePlatform> platform) { g_override = platform; }

}  // namespace engine
