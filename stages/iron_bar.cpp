#include "stages/iron_bar.h"

#include "platform/ui/image.h"

namespace snip {

float IronBar::values = 0;

void IronBar::Describe(ClassBuilder<IronBar>& c) {
    c.State("scrollbar", &IronBar::scrollbar).Field("barvalue", &IronBar::barvalue);
}

void IronBar::Start() {
    scrollbar = GetComponent<Image>();
    values = barvalue;
}

// The image shows the fraction within 0 to 1; more reads as a full bar.
void IronBar::Update() {
    if (scrollbar) scrollbar->fillAmount = values + barvalue;
}

}  // namespace snip
