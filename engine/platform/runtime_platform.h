// Which operating system the game runs on, for the few choices that depend on it (the ad service's key).
// Tests may pretend to be another platform.
#pragma once
#include <optional>

namespace engine {

enum class RuntimePlatform { Linux, Android, IPhone, Windows, MacOS };

/// The platform the game runs on (or the one a test set).
RuntimePlatform runtimePlatform();
/// Pretends to run on another platform; nullopt goes back to the real one.
void overrideRuntimePlatform(std::optional<RuntimePlatform> platform);

}  // namespace engine
