/*
 * Switches off every dress's scissors hint before the tool moves, without asking which dress is
 * current.
 */
#include "stages/cessor_drag.h"

#include "stages/scene_refs.h"

namespace snip {

void CessorDrag::BeforeDragMove() {
    for (SceneObject* hint : {BlueCessorindicator, GreenCessorindicator, PinkCessorindicator, PurpleCessorindicator,
                              RedCessorindicator})
        SetActive(hint, false);
}

}  // namespace snip
