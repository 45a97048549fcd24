// The list of pictures.
#include "tools/texgen/pictures.h"

namespace texgen {

// main() walks this list both for --list and for writing, so a new picture needs its function
// declared in pictures.h and a row here. File names must be distinct, since writePng() truncates
// whatever already has that name.
const std::vector<PictureRecipe>& pictureRecipes() {
    // Rows fill PictureRecipe in field order: file, draw, what. They hold function pointers, so
    // building the list draws nothing; each Canvas exists only while main() handles its row.
    static const std::vector<PictureRecipe> recipes{
        {"asphalt.png", asphalt, "road grain, cracks and worn patches (multiplies the road and its paint)"},
        {"kerb.png", kerb, "kerb stones, light and dark, 2 m along v"},
        {"grass.png", grass, "grass with tufts and patches, 8 m"},
        {"sand.png", sand, "sand with wind ripples, 8 m"},
        {"facade_a.png", plasterFacade, "plaster front with sashed windows"},
        {"facade_b.png", brickFacade, "brick front with tall windows"},
        {"facade_c.png", concreteFacade, "concrete front with window bands"},
        {"sign_speed.png", speedSign, "speed limit 30"},
        {"sign_stop.png", stopSign, "stop"},
        {"sign_signal_ahead.png", signalAheadSign, "traffic light ahead"},
        {"sign_crossing_ahead.png", crossingAheadSign, "level crossing ahead"},
        {"sign_water.png", waterSign, "water on the road"},
        {"sign_direction.png", directionSign, "direction arrow (to the right; uvScaleU -1 points left)"},
        {"livery_city_bus.png", cityBusLivery, "city bus side: white, green band"},
        {"livery_coach.png", coachLivery, "coach side: blue, silver sweep"},
        {"livery_double_decker.png", doubleDeckerLivery, "double decker side: red, cream band"},
        {"livery_desert_bus.png", desertBusLivery, "desert bus side: sand, orange and brown stripes"},
        {"destination_city_bus.png", cityBusBoard, "destination board: 12 CITY CENTRE"},
        {"destination_coach.png", coachBoard, "destination board: X5 AIRPORT"},
        {"destination_double_decker.png", doubleDeckerBoard, "destination board: 27 HARBOUR"},
        {"destination_desert_bus.png", desertBusBoard, "destination board: 40 OASIS"},
    };
    // The static list lives until the program ends, so callers can keep this reference and iterate
    // without a copy.
    return recipes;
}

}  // namespace texgen
