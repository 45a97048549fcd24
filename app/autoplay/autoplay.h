// `busline autoplay`: a bot plays levels of a mode through the player's controls, in a headless run.
#pragma once
#include "app/runner/run_options.h"

namespace app {

struct AutoplayOptions {
    int mode = 1;          ///< 1 the city, 2 the desert
    int level = 1;         ///< the level to play
    bool all = false;      ///< every level of the mode from level 1, through the next-level button
    int bus = 0;           ///< the bus, from 0 in showroom order
    bool verbose = false;  ///< the bot's decisions on stderr as it takes them
};

/// Sets the keys the menus would ("ModeNo", "levelno", "vehicle"), opens the mode's level scene and lets the bot
/// play; prints one summary line per level on stderr. Returns 0 only when every level played ended complete,
/// 2 for bad usage or input, 1 otherwise.
int runAutoplay(const AutoplayOptions& play, RunOptions run);

}  // namespace app
