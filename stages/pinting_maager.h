#pragma once
// The count of touched dots per dress, kept apart from the tracers so that
// every tracer object of one colour adds to the same count. Changed only by
// the tracers; never reset when a stage is left or entered.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"

namespace snip {

class PintingMaager : public Component {
public:
    static PintingMaager* Instance;  // the last one created
    static void Describe(ClassBuilder<PintingMaager>& c);
    void Awake() override;
    void OnDestroy() override;

    int Greenpoint = 0;
    int Redpoint = 0;
    int Pinkpoint = 0;
    int Purplepoint = 0;
    int bluepoint = 0;
};

// A class scene data may name; it has no fields and does nothing, and no
// code looks for it: the Green tracer knows its dots by their tag
// "PointCollission", not by this component.
class PointCollission : public Component {
public:
    static void Describe(ClassBuilder<PointCollission>&) {}
};

}  // namespace snip
