// The two looks of the level scenes: the city (grey roads between blocks) and the desert (pale roads between
// rocks and dunes, warmer light). The levels themselves are the same in both.
#include "tools/levelgen/level_plan.h"

namespace levelgen {

const Look& cityLook() {
    static const Look look{
        "scenes/game_scene.json",
        "sounds/city_music.wav",
        {0.45f, 0.62f, 0.85f, 1},
        {0.78f, 0.84f, 0.9f, 1},
        {0.32f, 0.44f, 0.28f, 1},
        {0.22f, 0.22f, 0.24f, 1},
        {1, 0.97f, 0.9f, 1},
        0.35f,
        150,
        650,
        {{0.62f, 0.6f, 0.58f, 1}, {0.55f, 0.42f, 0.36f, 1}, {0.7f, 0.72f, 0.76f, 1}},
        true,
    };
    return look;
}

const Look& desertLook() {
    static const Look look{
        "scenes/desert_scene.json",
        "sounds/desert_music.wav",
        {0.55f, 0.7f, 0.9f, 1},
        {0.93f, 0.85f, 0.7f, 1},
        {0.86f, 0.74f, 0.52f, 1},
        {0.45f, 0.42f, 0.38f, 1},
        {1, 0.9f, 0.75f, 1},
        0.45f,
        120,
        550,
        {{0.72f, 0.5f, 0.32f, 1}, {0.8f, 0.66f, 0.45f, 1}, {0.35f, 0.5f, 0.25f, 1}},
        false,
    };
    return look;
}

}  // namespace levelgen
