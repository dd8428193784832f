/*
 * Turns the iron's contacts into progress until the dress's image has faded out, then closes the
 * ironing stage. OnTriggerEnter2D matches the object's own name to a row, lowers the image's alpha
 * and raises the shared bar value. When the alpha runs out, Finish locks the iron and starts Done,
 * which times the fade and calls the row's hand-off on GotoworkingLevel. The row travels through
 * all three, so a dress's name, sequence and hand-off stay together.
 */
#include "stages/iron_green_collission.h"

#include <array>
#include <string_view>

#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "shell/bank_clip.h"
#include "stages/dress_colour.h"
#include "stages/goto_working_level.h"
#include "stages/iron_bar.h"
#include "stages/my_drag_script.h"
#include "stages/scene_refs.h"

namespace snip {

// Declared outside the unnamed namespace because the header forward-declares it for Finish and
// Done.
struct IroningRow {
    std::string_view dress;     // the ironing dress's own name
    std::string_view sequence;  // its finishing sequence
    void (GotoworkingLevel::*handOff)();
};

namespace {

// By DressColour.
constexpr std::array<IroningRow, kDressCount> kIroning{{
    {"BlueDress", "Bluedone", &GotoworkingLevel::Blueitems},
    {"GreenDress", "Greendone", &GotoworkingLevel::greenitems},
    {"PinkDress", "Pinkdone", &GotoworkingLevel::Pinkitems},
    {"PurpleDress", "Purpledone", &GotoworkingLevel::Purpleitems},
    {"RedDress", "Reddone", &GotoworkingLevel::Reditems},
}};

constexpr std::string_view kIron = "Iron";
constexpr int kIroningClip = 49;
constexpr int kIronedClip = 50;

void Play(ParticleSystem* p) {
    if (p) p->Play();
}

void Stop(ParticleSystem* p) {
    if (p) p->Stop();
}

template <class T>
void Disable(SceneObject* o) {
    if (!o) return;
    if (T* c = o->Get<T>()) c->SetEnabled(false);
}

// The source on the persistent bank's own object is sounding.
bool BankBusy() {
    // Without a persistent bank the answer is not busy, so the caller still tries its clip.
    if (!SoundManager::instance) return false;
    const AudioSource* source = SoundManager::instance->Object().Get<AudioSource>();
    return source && source->IsPlaying();
}

}  // namespace

IronGreenCollission* IronGreenCollission::Instance = nullptr;

void IronGreenCollission::Describe(ClassBuilder<IronGreenCollission>& c) {
    c.Field("ironParticle", &IronGreenCollission::ironParticle)
        .Field("irondrage", &IronGreenCollission::irondrage)
        .Field("scrollbar", &IronGreenCollission::scrollbar)
        .Field("after", &IronGreenCollission::after)
        .Field("fadeImage", &IronGreenCollission::fadeImage)
        .State("allsounds", &IronGreenCollission::allsounds);
}

void IronGreenCollission::Awake() {
    SetActive(fadeImage, false);
    Instance = this;
    SetActive(scrollbar, false);
    Stop(ironParticle);
}

void IronGreenCollission::Start() { allsounds = FindBank<SoundManager>(*this); }

void IronGreenCollission::OnDestroy() { ReleaseInstance(this, Instance); }

void IronGreenCollission::OnTriggerEnter2D(SceneObject& other) {
    for (const IroningRow& row : kIroning) {
        // The names in the table differ, so at most one row acts on a contact.
        if (Object().Name() != row.dress || other.Name() != kIron) continue;
        // Rubbing brings contacts in quick succession; the test keeps them from starting the clip
        // again while the bank's source still sounds.
        if (!BankBusy()) ClipPlay(allsounds, kIroningClip);
        SetActive(scrollbar, true);
        Play(ironParticle);
        if (Image* image = GetComponent<Image>()) {
            // Contacts come in the physics step, so that is the step of this update.
            const float step = static_cast<float>(GetWorld().FixedDeltaTime());
            // At a physics step of 0.02 s this takes 0.5 x 0.02 = 0.01, so a fully opaque image
            // needs about 100 contacts.
            image->color.a = image->color.a - 0.5f * step;
            if (image->color.a <= 0) Finish(row);
        }
        // A fixed amount, unlike the fade: a different physics step changes how many contacts
        // finish the dress, but not how far each one moves the bar.
        IronBar::values += kBarStep;
    }
}

void IronGreenCollission::Finish(const IroningRow& row) {
    // With the dress's circle collider and the iron's box collider off, the contacts that lead
    // here end; switching off MyDragScript takes the iron out of the child's hand.
    if (CircleCollider2D* own = GetComponent<CircleCollider2D>()) own->SetEnabled(false);
    Disable<BoxCollider2D>(irondrage);
    Disable<MyDragScript>(irondrage);
    RestartTweensEverywhere(GetWorld(), "Close");
    Stop(ironParticle);
    Play(after);
    ClipPlay(allsounds, kIronedClip);
    StartSequence(Done(row), row.sequence);
}

// Counted from Finish, the fade-in starts at 3 s, the hand-off comes at 4 s and the fade image is
// hidden at 5 s. The row is held by reference across these waits, which works because it lives in
// the static table; a temporary row would be gone by then.
Sequence IronGreenCollission::Done(const IroningRow& row) {
    co_await Wait(3);
    SetActive(fadeImage, true);
    Stop(after);
    SetActive(scrollbar, false);
    if (fadeImage) RestartTweens(*fadeImage, "FadeIn");
    co_await Wait(1);
    if (fadeImage) RestartTweens(*fadeImage, "FadeOut");
    // Called after the fade-in has had its second, so the stages change behind the fade image.
    if (GotoworkingLevel::Instance) (GotoworkingLevel::Instance->*row.handOff)();
    co_await Wait(1);
    SetActive(fadeImage, false);
}

}  // namespace snip
