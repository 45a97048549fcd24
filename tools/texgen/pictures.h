// Every texture of the game as a recipe of the texture tool: the file it becomes under content/textures/, and
// the function that draws it. docs/render.md says what each one covers in the world.
#pragma once
#include <vector>

#include "tools/texgen/canvas.h"

namespace texgen {

struct PictureRecipe {
    const char* file;  ///< name under content/textures/
    Canvas (*draw)();
    const char* what;  ///< one line for the listing
};

/// The pictures in the order the tool writes them.
const std::vector<PictureRecipe>& pictureRecipes();

// Ground and road surfaces (surfaces.cpp): they tile in both directions.
Canvas asphalt();
Canvas kerb();
Canvas grass();
Canvas sand();
// Building fronts (facades.cpp): they tile in both directions, two window bays by two storeys.
Canvas plasterFacade();
Canvas brickFacade();
Canvas concreteFacade();
// Road sign faces (signs.cpp).
Canvas speedSign();
Canvas stopSign();
Canvas signalAheadSign();
Canvas crossingAheadSign();
Canvas waterSign();
Canvas directionSign();
// Bus sides and destination boards (buses.cpp).
Canvas cityBusLivery();
Canvas coachLivery();
Canvas doubleDeckerLivery();
Canvas desertBusLivery();
Canvas cityBusBoard();
Canvas coachBoard();
Canvas doubleDeckerBoard();
Canvas desertBusBoard();

}  // namespace texgen
