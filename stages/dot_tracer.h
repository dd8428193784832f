#pragma once
// The tracer of a dress's dotted cutting line: the child drags it over the
// line, every dot of the dress's tag that it touches shows with a sound, and
// the eleventh counted dot shows the scissors hint. The five colour classes
// (tracers.h) share this behaviour; a row of the tracer table gives what
// differs: the dot tag, the counter in PintingMaager, when the dots hint
// hides, and the names and order under which the class registers its fields.
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/core/class_registry.h"
#include "platform/core/component.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "shell/sound_manager.h"
#include "stages/dress_colour.h"

namespace snip {

class DotTracer : public Component {
public:
    bool HandlesPointer() const override { return true; }
    void Awake() override;
    void Start() override;
    void OnBeginDrag(const PointerEvent& ev) override;
    void OnDrag(const PointerEvent& ev) override;
    void OnEndDrag(const PointerEvent& ev) override;
    void OnTriggerEnter2D(SceneObject& other) override;

    Vec2 startpositin;  // local x, y at start; the tracer jumps back there at every drag end

protected:
    explicit DotTracer(DressColour colour) : colour_(colour) {}
    // Registers the fields under the colour's names, in its declared order.
    template <class T>
    static void DescribeTracer(ClassBuilder<T>& c, DressColour colour);

private:
    Sequence soundplay();

    const DressColour colour_;
    Canvas* canvas = nullptr;
    SceneObject* recttransfrom = nullptr;  // the own object while it has a rect transform
    CanvasGroup* canvasgroup = nullptr;
    SoundManager* allsounds = nullptr;
    SceneObject* dotsHint = nullptr;
    SceneObject* scissorsHint = nullptr;
    AudioSource* cessorsound = nullptr;  // set by scene data, unused by the tracer
};

// Where each registered field of a tracer lives.
enum class TracerSlot { Canvas, StartPosition, Rect, Group, Sounds, DotsHint, ScissorsHint, CessorSound };

struct TracerField {
    std::string_view name;
    TracerSlot slot;
};

struct TracerFields {
    TracerField fields[8];
    size_t count;
};

// The registered fields of each colour's tracer, by DressColour.
const TracerFields& TracerFieldsOf(DressColour colour);

template <class T>
void DotTracer::DescribeTracer(ClassBuilder<T>& c, DressColour colour) {
    const TracerFields& table = TracerFieldsOf(colour);
    for (size_t i = 0; i < table.count; ++i) {
        std::string name(table.fields[i].name);
        switch (table.fields[i].slot) {
            case TracerSlot::Canvas: c.Field(name, &DotTracer::canvas); break;
            case TracerSlot::StartPosition: c.Field(name, &DotTracer::startpositin); break;
            case TracerSlot::Rect: c.State(name, &DotTracer::recttransfrom); break;
            case TracerSlot::Group: c.State(name, &DotTracer::canvasgroup); break;
            case TracerSlot::Sounds: c.State(name, &DotTracer::allsounds); break;
            case TracerSlot::DotsHint: c.Field(name, &DotTracer::dotsHint); break;
            case TracerSlot::ScissorsHint: c.Field(name, &DotTracer::scissorsHint); break;
            case TracerSlot::CessorSound: c.Field(name, &DotTracer::cessorsound); break;
        }
    }
}

}  // namespace snip
