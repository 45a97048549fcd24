// LevelManager: run-wide level values and their reset at the level's start.
#include "game/driving/level_manager.h"

#include "engine/core/reflection.h"

int LevelManager::LevelNumber = 0;
int LevelManager::passenger = 0;
engine::ObjectRef LevelManager::lastparking;

void LevelManager::describe(engine::TypeBuilder<LevelManager>& t) {
    // The level number is set in this creation step, before the vehicle manager's creation reads the level.
    t.executionOrder(-20);
}

void LevelManager::start() {
    passenger = 0;
    lastparking = nullptr;
}

BUSLINE_REGISTER(LevelManager)
