// The minimap on the screen: a 2D map of the level's spline roads and rails around the followed bus, turned so
// that the bus heads up, with the bus as an arrow in the middle. It draws in the UI's order, where the minimap's
// object stands, so dialogs drawn later cover it.
#pragma once
#include "packages/minimap/minimap.h"

namespace engine::render {
class DrawList2D;
}

namespace packages {

/// Draws one minimap view with the scene's splines.
void paintMinimap(const Minimap& map, const Minimap::View& view, engine::render::DrawList2D& list);

/// Adds the minimap to the UI painter (once; later calls do nothing).
void installMinimapPainter();

}  // namespace packages
