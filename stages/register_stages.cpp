/*
 * Ties the stages' component classes to the strings a ClassRegistry knows them by, with one Add
 * call for each class. Nothing is kept here: the result lands wholly in the registry the caller
 * passes in. That registry has to be filled before a scene that names these classes can be built
 * from it.
 */
#include "stages/register_stages.h"

#include "platform/core/class_registry.h"
#include "stages/cessor_collission.h"
#include "stages/cessor_collission1.h"
#include "stages/cessor_drag.h"
#include "stages/change_scroll_view.h"
#include "stages/dots_collission.h"
#include "stages/dresses_collission.h"
#include "stages/dresses_drag.h"
#include "stages/goto_iron_level.h"
#include "stages/goto_next_level.h"
#include "stages/goto_working_level.h"
#include "stages/gotostiching.h"
#include "stages/idle_hints.h"
#include "stages/iron_bar.h"
#include "stages/iron_green_collission.h"
#include "stages/ironstartersound.h"
#include "stages/item_chnage.h"
#include "stages/my_drag_script.h"
#include "stages/paidal_active.h"
#include "stages/paidalanim.h"
#include "stages/pinting_maager.h"
#include "stages/stitching_complete.h"
#include "stages/stitchingcollission.h"
#include "stages/tracers.h"
#include "stages/working_items_enables.h"
#include "stages/working_startsound.h"

namespace snip {

// Each string repeats its class's C++ name letter for letter, odd spellings and small initials
// included, as in gotostiching or GotoworkingLevel. Scenes refer to the string, so renaming a
// class must leave its string alone unless the scenes change too.
void RegisterStageComponents(ClassRegistry& r) {
    r.Add<gotostiching>("gotostiching");
    r.Add<CessorDrag>("CessorDrag");
    r.Add<PintingMaager>("PintingMaager");
    r.Add<PointCollission>("PointCollission");
    // The five tracers share DotTracer's behaviour yet need an entry each, because the class
    // picked by name fixes the dress colour: "EnablePointing" builds a tracer for
    // DressColour::Green.
    r.Add<Bluecutting>("Bluecutting");
    r.Add<EnablePointing>("EnablePointing");
    r.Add<Pinkcutting>("Pinkcutting");
    r.Add<Purplecutting>("Purplecutting");
    r.Add<RedCutting>("RedCutting");
    r.Add<CessorCollission1>("CessorCollission1");
    r.Add<CessorCollission>("CessorCollission");
    r.Add<DotsCollission>("DotsCollission");
    r.Add<GotoNextLevel>("GotoNextLevel");
    r.Add<IdleHints>("IdleHints");
    r.Add<ChangeScrollView>("ChangeScrollView");
    r.Add<PaidalActive>("PaidalActive");
    r.Add<paidalanim>("paidalanim");
    r.Add<Stitchingcollission>("Stitchingcollission");
    r.Add<StitchingComplete>("StitchingComplete");
    r.Add<GotoIronLevel>("GotoIronLevel");
    r.Add<MyDragScript>("MyDragScript");
    r.Add<IronGreenCollission>("IronGreenCollission");
    r.Add<IronBar>("IronBar");
    r.Add<Ironstartersound>("Ironstartersound");
    r.Add<GotoworkingLevel>("GotoworkingLevel");
    r.Add<DressesDrag>("DressesDrag");
    r.Add<DressesCollission>("DressesCollission");
    r.Add<ItemChnage>("ItemChnage");
    r.Add<WorkingItemsEnables>("WorkingItemsEnables");
    r.Add<WorkingStartsound>("WorkingStartsound");
}

}  // namespace snip
