#pragma once
// The needle's trigger object "Needlecollission": each stitch dot of a dress
// it meets becomes visible, is counted once in the dress's counter of
// GameManager (which goes on over every play of a run) and loses its
// collider, so it never counts again. Reaching a dress's full count writes
// its line to the log.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Stitchingcollission : public Component {
public:
    static void Describe(ClassBuilder<Stitchingcollission>&) {}
    void OnTriggerEnter2D(SceneObject& other) override;
};

}  // namespace snip
