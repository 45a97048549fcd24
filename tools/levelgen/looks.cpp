// The two looks of the level scenes: the city (grey roads between blocks, clear air) and the desert (pale roads
// between rocks and dunes, warmer light and a haze that starts close). The levels themselves are the same in both.
#include "tools/levelgen/level_plan.h"

namespace levelgen {

const Look& cityLook() {
    static const Look look{
        "scenes/game_scene.json",
        "sounds/city_music.wav",
        {0.32f, 0.56f, 0.9f, 1},
        {0.78f, 0.86f, 0.92f, 1},
        {0.36f, 0.52f, 0.3f, 1},
        {0.3f, 0.3f, 0.32f, 1},
        {1, 0.97f, 0.9f, 1},
        "textures/grass.png",
        0.7f,
        140,
        800,
        {{0.62f, 0.6f, 0.58f, 1}, {0.55f, 0.42f, 0.36f, 1}, {0.7f, 0.72f, 0.76f, 1}},
        true,
        {"house", "tree"},
        {10, 3},
    };
    return look;
}

const Look& desertLook() {
    static const Look look{
        "scenes/desert_scene.json",
        "sounds/desert_music.wav",
        {0.45f, 0.62f, 0.85f, 1},
        {0.95f, 0.84f, 0.66f, 1},
        {0.86f, 0.72f, 0.5f, 1},
        {0.5f, 0.48f, 0.45f, 1},
        {1, 0.97f, 0.9f, 1},
        "textures/sand.png",
        0.8f,
        40,
        620,
        {{0.72f, 0.5f, 0.32f, 1}, {0.8f, 0.66f, 0.45f, 1}, {0.62f, 0.45f, 0.3f, 1}},
        false,
        {"cactus", "cactus"},
        {2, 2},
    };
    return look;
}

}  // namespace levelgen
