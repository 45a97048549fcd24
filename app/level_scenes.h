// The level scenes of a content folder come from its level plans: the game writes each mode's level scene from
// the plan files of its folder (content/levels/city/, content/levels/desert/) when it loads it and they changed
// since the scene file was written, so a plan added to or changed in a folder given by --content plays there
// without running the level tool.
#pragma once
#include <filesystem>

#include "engine/scene/content.h"

namespace app {

/// The scene source of the content at `root`: a mode's level scene file is written from its plan folder (once a
/// run; every fault of the plans is a problem of the scene) unless the file notes that the tool wrote it from
/// these very plans (their stamp, `levelgen::planStamp`); any other scene file is read as it is. A folder
/// without a mode's plans keeps that mode's scene file.
/// With `always`, every level scene comes from its plans, so that they are checked whatever the file notes
/// (`busline validate`).
engine::SceneSource levelScenesFromPlans(const std::filesystem::path& root, bool always = false);

}  // namespace app
