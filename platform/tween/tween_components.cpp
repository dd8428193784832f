/*
 * Adds the Tweens class to a registry under the name "Tweens".
 */
#include "platform/tween/tween_components.h"

#include "platform/tween/tweens.h"

namespace snip {

void RegisterTweenComponents(ClassRegistry& r) { r.Add<Tweens>("Tweens"); }

}  // namespace snip
