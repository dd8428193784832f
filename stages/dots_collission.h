#pragma once
// Sits on the cutting scissors of each dress: as they pass the dots of the
// line they cut, those dots are hidden. Pairs of object names decide.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class DotsCollission : public Component {
public:
    static void Describe(ClassBuilder<DotsCollission>&) {}
    void OnTriggerEnter2D(SceneObject& other) override;
};

}  // namespace snip
