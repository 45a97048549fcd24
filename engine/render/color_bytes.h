// Colours as the GPU takes them: 0..1 floats to bytes, rounded, clamped.
#pragma once
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

/// 0..1 per channel to 0..255, rounded to the nearest.
inline glm::u8vec4 toBytes(const glm::vec4& c) {
    const glm::vec4 k = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(k.r), static_cast<uint8_t>(k.g), static_cast<uint8_t>(k.b), static_cast<uint8_t>(k.a)};
}

}  // namespace engine::render
