// TimeerScript: the refill.
#include "game/driving/timeer_script.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"

void TimeerScript::describe(engine::TypeBuilder<TimeerScript>& t) {
    t.field("sec", &TimeerScript::sec, "remaining time", "s");
    t.op("ResetTime", &TimeerScript::ResetTime);
}

void TimeerScript::ResetTime() { engine::Log::info("fuel refilled"); }

BUSLINE_REGISTER(TimeerScript)
