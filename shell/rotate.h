#pragma once
// Keeps its object turning about the y axis at 100 degrees per second; the
// x and z angles stay as they were at start, whatever else turns the object.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class Rotate : public Component {
public:
    static void Describe(ClassBuilder<Rotate>& c) { c.State("angle", &Rotate::angle); }
    void Start() override;
    void Update() override;

private:
    Vec3 angle;  // degrees
};

}  // namespace snip
