#pragma once
// The persistent-singleton rule: the first object of a class that the game
// creates becomes the class's instance and lives for the whole run; a copy
// that a later scene brings destroys its own object. Either way the object
// is marked to survive scene loads. Call from Awake; call ReleaseInstance from
// OnDestroy so the instance never points at a freed object.
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace snip {

template <class T>
bool KeepFirstInstance(T* self, T*& instance) {
    World& w = self->GetWorld();
    const bool first = instance == nullptr;
    if (first) instance = self;
    else w.Destroy(&self->Object());
    w.DontDestroyOnLoad(&self->Object());
    return first;
}

// For the classes whose current instance is simply the last one created.
template <class T>
void ReleaseInstance(T* self, T*& instance) {
    if (instance == self) instance = nullptr;
}

}  // namespace snip
