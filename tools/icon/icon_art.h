// The game's icon, drawn in code: a yellow city bus from the side on a road, on a rounded sky-blue tile.
#pragma once
#include <cstdint>
#include <vector>

namespace icon {

/// A square picture as rows of RGBA bytes, top row first, alpha not premultiplied.
struct Picture {
    int size = 0;
    std::vector<uint8_t> rgba;
};

/// The sizes the desktop's icon theme gets, in pixels.
inline constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

/// Draws the icon at `size` x `size` pixels; every edge is antialiased, the corners outside the tile are clear.
Picture draw(int size);

}  // namespace icon
