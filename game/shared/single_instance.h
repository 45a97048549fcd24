// Single-instance components of the level scene register themselves in a run-wide reference; when one is
// disabled it destroys whatever component that reference holds then (itself, normally).
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

/// Destroys the component a run-wide reference holds, at the end of the frame; an empty reference does nothing.
template <class T>
void destroyRegistered(const engine::Handle<T>& registered) {
    if (T* c = registered.get()) c->object().scene().destroy(*c);
}
