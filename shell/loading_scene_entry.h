#pragma once
// Makes every visit to the loading scene end in GameManager's SceneName.
//
// Why: LoadingLevel is long-lived. On the first visit its own Start runs
// `loadscen`; on every later visit the scene's copy removes itself as it is
// created and the living LoadingLevel gets no second Start, so nothing would
// leave the scene. This component, which comes FIRST on the loading scene's
// LoadingLevel object (before the LoadingLevel component), wakes before the
// copy removes the object: if a LoadingLevel already lives, this is a later
// visit and it asks that one to run `loadscen` once more. On the first visit
// none lives yet and it does nothing. Placed after LoadingLevel it would
// never wake on later visits (the object is gone by then); the shell tests
// load the real loading scene twice to hold this in place.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class LoadingSceneEntry : public Component {
public:
    static void Describe(ClassBuilder<LoadingSceneEntry>&) {}
    void Awake() override;
};

}  // namespace snip
