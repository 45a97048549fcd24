/*
 * Swaps the driving view for the full map and back by switching six scene objects on or off and
 * setting the time scale. zoom and Cancle are opposites over the same six references: what one
 * shows, the other hides. Both set fixed states instead of toggling, so a repeated call ends in
 * the same state as a single one.
 */
#include "game/shared/camera/map_manager.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

void MapManager::describe(engine::TypeBuilder<MapManager>& t) {
    t.field("mapCamera", &MapManager::mapCamera, "the full map's camera");
    t.field("MainCamera", &MapManager::MainCamera, "the driving camera");
    t.field("MiniMapCanvas", &MapManager::MiniMapCanvas, "the minimap overlay");
    t.field("CancelBtn", &MapManager::CancelBtn, "the button that closes the map");
    t.field("mainCanvas", &MapManager::mainCanvas, "the driving interface");
    t.field("mapHint", &MapManager::mapHint, "a hint shown on the map");
    t.op("zoom", &MapManager::zoom);
    t.op("Cancle", &MapManager::Cancle);
}

void MapManager::show(const engine::ObjectRef& o, const char* field, bool on) {
    // An empty reference is reported under its field name and skipped, so one gap in the scene
    // does not keep the caller from switching its other objects.
    if (!o) {
        missing(field);
        return;
    }
    o->setActive(on);
}

void MapManager::zoom() {
    show(mapCamera, "mapCamera", true);
    show(MainCamera, "MainCamera", false);
    show(MiniMapCanvas, "MiniMapCanvas", false);
    show(mainCanvas, "mainCanvas", false);
    engine::Time::setTimeScale(0);
    show(CancelBtn, "CancelBtn", true);
    show(mapHint, "mapHint", true);
}

void MapManager::Cancle() {
    engine::Time::setTimeScale(1);
    show(mapCamera, "mapCamera", false);
    show(MainCamera, "MainCamera", true);
    show(MiniMapCanvas, "MiniMapCanvas", true);
    show(mapHint, "mapHint", false);
    show(CancelBtn, "CancelBtn", false);
    show(mainCanvas, "mainCanvas", true);
}

BUSLINE_REGISTER(MapManager)
