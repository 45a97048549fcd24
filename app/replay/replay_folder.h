// Where recordings go: the window keeps the last ten runs in the player's data folder; a headless run writes
// the file --record names (its later levels beside it, numbered).
#pragma once
#include <filesystem>
#include <string>

#include "app/replay/replay.h"

namespace app::replay {

/// How many runs the window keeps.
constexpr size_t kRunsKept = 10;

/// engine::userDataDir() / "replays".
std::filesystem::path replayFolder();
/// "2026-12-25_23-59-01_mode1_level4.blreplay": the local date and time, the mode and the level.
std::string replayName(const Replay& r, std::time_t when);
/// Writes `r` into `folder` under its name and removes all but the newest kRunsKept replays there; returns the
/// file, or empty with the reason in `error`.
std::filesystem::path keepInFolder(const std::filesystem::path& folder, const Replay& r, std::string& error);
/// The file for the `n`th level (from 1) of a run recorded to `file`: the file itself, then "name-2.ext", ...
std::filesystem::path numbered(const std::filesystem::path& file, int n);

}  // namespace app::replay
