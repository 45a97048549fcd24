// MapManager: swaps the driving view for the full-screen map and freezes the game while it is open.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"

class MapManager : public engine::Component {
    BUSLINE_COMPONENT(MapManager)
public:
    engine::ObjectRef mapCamera;
    engine::ObjectRef MainCamera;
    engine::ObjectRef MiniMapCanvas;
    engine::ObjectRef CancelBtn;
    engine::ObjectRef mainCanvas;
    engine::ObjectRef mapHint;

    /// Opens the map: the game stands still until `Cancle`.
    void zoom();
    /// Closes the map; the time scale goes back to 1 whatever it was.
    void Cancle();

private:
    void show(const engine::ObjectRef& o, const char* field, bool on);
};
