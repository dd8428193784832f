#pragma once
// The persistent-singleton rule: the first object of a class that the game
// creates becomes the class's instance and lives for the whole run, marked to
// survive scene loads; a copy that a later scene brings destroys its own
// object. The copy is not marked: marking reaches the object's root, and a
// copy nested in a scene's tree would keep that whole tree alive for ever.
// Call from Awake; call ReleaseInstance from OnDestroy so the instance never
// points at a freed object.
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace snip {

template <class T>
bool KeepFirstInstance(T* self, T*& instance) {
    World& w = self->GetWorld();
    const bool first = instance == nullptr;
    if (first) {
        instance = self;
        w.DontDestroyOnLoad(&self->Object());
    } else {
        w.Destroy(&self->Object());
    }
    return first;
}

// Clears the instance when it is this one (from OnDestroy).
template <class T>
void ReleaseInstance(T* self, T*& instance) {
    if (instance == self) instance = nullptr;
}

}  // namespace snip
