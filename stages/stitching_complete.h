#pragma once
// Reports the end of a dress's stitching to GotoIronLevel::Instance. It sits
// on a stitching dress, whose stitching animation calls the dress's
// operation (named like the hand-off's entry) by an event at its last
// frame. The animation does not loop, and this component passes on only its
// first report, so nothing that replays the animation can hand the dress to
// ironing twice.
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "stages/dress_colour.h"

namespace snip {

class StitchingComplete : public Component {
public:
    static void Describe(ClassBuilder<StitchingComplete>& c);

    void bluestichingdone() { Report(DressColour::Blue); }
    void Greenstichingdone() { Report(DressColour::Green); }
    void Pinkstichingdone() { Report(DressColour::Pink); }
    void Purplestichingdone() { Report(DressColour::Purple); }
    void Redstichingdone() { Report(DressColour::Red); }

private:
    void Report(DressColour colour);
    bool reported = false;
};

}  // namespace snip
