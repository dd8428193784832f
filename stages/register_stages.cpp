#include "stages/register_stages.h"

#include "platform/core/class_registry.h"
#include "stages/cessor_collission.h"
#include "stages/cessor_collission1.h"
#include "stages/cessor_drag.h"
#include "stages/dots_collission.h"
#include "stages/goto_iron_level.h"
#include "stages/goto_next_level.h"
#include "stages/paidal_active.h"
#include "stages/paidalanim.h"
#include "stages/gotostiching.h"
#include "stages/pinting_maager.h"
#include "stages/stitching_complete.h"
#include "stages/stitchingcollission.h"
#include "stages/tracers.h"

namespace snip {

void RegisterStageComponents(ClassRegistry& r) {
    r.Add<gotostiching>("gotostiching");
    r.Add<CessorDrag>("CessorDrag");
    r.Add<PintingMaager>("PintingMaager");
    r.Add<PointCollission>("PointCollission");
    r.Add<Bluecutting>("Bluecutting");
    r.Add<EnablePointing>("EnablePointing");
    r.Add<Pinkcutting>("Pinkcutting");
    r.Add<Purplecutting>("Purplecutting");
    r.Add<RedCutting>("RedCutting");
    r.Add<CessorCollission1>("CessorCollission1");
    r.Add<CessorCollission>("CessorCollission");
    r.Add<DotsCollission>("DotsCollission");
    r.Add<GotoNextLevel>("GotoNextLevel");
    r.Add<PaidalActive>("PaidalActive");
    r.Add<paidalanim>("paidalanim");
    r.Add<Stitchingcollission>("Stitchingcollission");
    r.Add<StitchingComplete>("StitchingComplete");
    r.Add<GotoIronLevel>("GotoIronLevel");
}

}  // namespace snip
