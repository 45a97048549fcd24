// The two looks of the level scenes: the city (grey roads between blocks) and the desert (pale roads between
// rocks and dunes, warmer light). The levels themselves are the same in both.
#include "tools/levelgen/level_plan.h"

namespace levelgen {

const Look& cityLook() {
    static const Look look{
        "scenes/game_scene.json",
        "sounds/city_music.wav",
        {0.32f, 0.56f, 0.9f, 1},
        {0.78f, 0.86f, 0.92f, 1},
        {0.36f, 0.52f, 0.3f, 1},
        {0.25f, 0.25f, 0.27f, 1},
        {1, 0.97f, 0.9f, 1},
        0.8f,
        120,
        600,
        {{0.62f, 0.6f, 0.58f, 1}, {0.55f, 0.42f, 0.36f, 1}, {0.7f, 0.72f, 0.76f, 1}},
        true,
        {"house", "tree"},
        {10, 3},
        {0.16f, 0.3f, 0.2f, 0.88f},
        {0.78f, 0.78f, 0.74f, 1},
    };
    return look;
}

const Look& desertLook() {
    static const Look look{
        "scenes/desert_scene.json",
        "sounds/desert_music.wav",
        {0.45f, 0.62f, 0.85f, 1},
        {0.93f, 0.86f, 0.72f, 1},
        {0.86f, 0.72f, 0.5f, 1},
        {0.42f, 0.4f, 0.38f, 1},
        {1, 0.97f, 0.9f, 1},
        0.9f,
        150,
        700,
        {{0.72f, 0.5f, 0.32f, 1}, {0.8f, 0.66f, 0.45f, 1}, {0.62f, 0.45f, 0.3f, 1}},
        false,
        {"cactus", "cactus"},
        {2, 2},
        {0.76f, 0.6f, 0.38f, 0.9f},
        {0.36f, 0.3f, 0.24f, 1},
    };
    return look;
}

}  // namespace levelgen
