/*
 * Builds, on first use, the one class registry that each TweenWorld is constructed with: the tween
 * components plus Swatch and CanvasGroup.
 */
#include "tests/platform/tween/tween_world.h"

#include "platform/tween/tween_components.h"
#include "platform/ui/canvas_group.h"

namespace snip::test {

const ClassRegistry& TweenTestRegistry() {
    static ClassRegistry r = [] {
        ClassRegistry reg;
        RegisterTweenComponents(reg);
        reg.Add<Swatch>("Swatch");
        reg.Add<CanvasGroup>("CanvasGroup");
        return reg;
    }();
    return r;
}

}  // namespace snip::test
