// The two looks of the level scenes: the city (grey roads between houses, shops, flats, towers, trees and
// fences, lamps at the kerb, clear air) and the desert (pale roads between dunes, rock outcrops, dry shrubs, cacti
// and palms, warmer light and a haze that starts close). Each look has its own plan folder: its own levels.
#include "tools/levelgen/level_plan.h"

namespace levelgen {

const Look& cityLook() {
    static const Look look{
        "scenes/game_scene.json",
        "levels/city",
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
        {{0.86f, 0.8f, 0.68f, 1}, {0.7f, 0.45f, 0.36f, 1}, {0.78f, 0.8f, 0.84f, 1}},
        {{"scenery/apartment", 9.4f, 0.16f, 2, 0.2f, true},
         {"scenery/office_tower", 10.6f, 0.08f, 8, 0.25f, true},
         {"scenery/shop_row", 9.8f, 0.12f, 0, 0, true},
         {"scenery/town_house", 6.3f, 0.14f, 0, 0, true},
         {"models/house", 5.3f, 0.06f},
         {"scenery/broadleaf", 2.2f, 0.14f},
         {"models/tree", 1.8f, 0.1f},
         {"scenery/pine", 1.6f, 0.1f},
         {"scenery/fence", 4.6f, 0.08f}},
        true,
        {0.16f, 0.3f, 0.2f, 0.88f},
        {0.78f, 0.78f, 0.74f, 1},
    };
    return look;
}

const Look& desertLook() {
    static const Look look{
        "scenes/desert_scene.json",
        "levels/desert",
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
        {{"scenery/dune", 14, 0.12f, 6},
         {"scenery/rock_outcrop", 4.2f, 0.24f, 0, 0.3f},
         {"scenery/dry_shrub", 1.2f, 0.3f},
         {"models/cactus", 1, 0.22f},
         {"scenery/palm", 2.6f, 0.08f}},
        false,
        {0.76f, 0.6f, 0.38f, 0.9f},
        {0.36f, 0.3f, 0.24f, 1},
    };
    return look;
}

}  // namespace levelgen
