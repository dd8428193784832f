/*
 * Turns five colour-named operations into one guarded hand-off: each passes its colour to Report,
 * which calls the entry of the same name on the scene's GotoIronLevel.
 */
#include "stages/stitching_complete.h"

#include "platform/device/log.h"
#include "stages/goto_iron_level.h"

namespace snip {

void StitchingComplete::Describe(ClassBuilder<StitchingComplete>& c) {
    c.State("reported", &StitchingComplete::reported)
        .Op("bluestichingdone", &StitchingComplete::bluestichingdone)
        .Op("Greenstichingdone", &StitchingComplete::Greenstichingdone)
        .Op("Pinkstichingdone", &StitchingComplete::Pinkstichingdone)
        .Op("Purplestichingdone", &StitchingComplete::Purplestichingdone)
        .Op("Redstichingdone", &StitchingComplete::Redstichingdone);
}

void StitchingComplete::Report(DressColour colour) {
    if (reported) return;
    GotoIronLevel* handOff = GotoIronLevel::Instance;
    if (!handOff) {
        LogLine("StitchingComplete on \"" + Object().Path() + "\": no GotoIronLevel in the scene; the dress stays here");
        return;
    }
    // Set only after a hand-off was found, so a report made without one does not use up the single
    // chance; set before the call, so a report raised during that call is already dropped.
    reported = true;
    switch (colour) {
        case DressColour::Blue: handOff->bluestichingdone(); break;
        case DressColour::Green: handOff->Greenstichingdone(); break;
        case DressColour::Pink: handOff->Pinkstichingdone(); break;
        case DressColour::Purple: handOff->Purplestichingdone(); break;
        case DressColour::Red: handOff->Redstichingdone(); break;
    }
}

}  // namespace snip
