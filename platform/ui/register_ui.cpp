/*
 * Ties each UI component class to a name string in the registry. Scene data refers to classes by
 * these strings, so changing one breaks the scenes that use it, even when the C++ class keeps its
 * name.
 */
#include "platform/ui/register_ui.h"

#include "platform/core/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace snip {

void RegisterUiComponents(ClassRegistry& registry) {
    registry.Add<Canvas>("Canvas");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Image>("Image");
    registry.Add<RawImage>("RawImage");
    registry.Add<Text>("Text");
    registry.Add<Button>("Button");
    registry.Add<RectMask>("RectMask");
    registry.Add<ScrollRect>("ScrollRect");
}

}  // namespace snip
