/*
 * Registers a count of touched dots for each dress as scene fields and publishes the last woken
 * object as Instance, through which other code can reach the counts.
 */
#include "stages/pinting_maager.h"

#include "platform/core/singleton.h"

namespace snip {

PintingMaager* PintingMaager::Instance = nullptr;

void PintingMaager::Describe(ClassBuilder<PintingMaager>& c) {
    c.Field("Greenpoint", &PintingMaager::Greenpoint)
        .Field("Redpoint", &PintingMaager::Redpoint)
        .Field("Pinkpoint", &PintingMaager::Pinkpoint)
        .Field("Purplepoint", &PintingMaager::Purplepoint)
        .Field("bluepoint", &PintingMaager::bluepoint);
}

void PintingMaager::Awake() { Instance = this; }
void PintingMaager::OnDestroy() { ReleaseInstance(this, Instance); }

}  // namespace snip
