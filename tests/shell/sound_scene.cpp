/*
 * Builds the scene's JSON by joining text: the generated clip list is spliced into the
 * SoundManager, and the caller's objects go in just before the object list closes.
 */
#include "tests/shell/sound_scene.h"

namespace snip::test {

std::string BankClips() {
    std::string list = "[";
    for (int i = 0; i < 54; ++i) {
        // Indices 19 and 47 have clips of their own, so a test that hears one knows which index
        // was asked for; the other 52 sound alike.
        const char* clip = i == 19 ? "sounds/whoosh" : i == 47 ? "sounds/click" : "sounds/pop";
        list += std::string(i ? "," : "") + "\"" + clip + "\"";
    }
    return list + "]";
}

std::string SoundScene(const std::string& extra) {
    return R"({"objects":[
        {"name":"Bank","components":[{"class":"AudioSource"},
            {"class":"SoundManager","audiosource":"Bank","sounds":)" +
           BankClips() + R"(}]},
        {"name":"Mute","components":[{"class":"AudioSource"},
            {"class":"SoundsManager","AllClips":["sounds/dot","sounds/chime"]}],
         "children":[{"name":"Music","components":[{"class":"AudioSource"}]}]},
        {"name":"Canvas","components":[{"class":"Canvas"}],"children":[
            {"name":"Toggle","rect":{"size":[200,200]},"components":[
                {"class":"Image","sprite":"sprites/button_round"},
                {"class":"OnOFSounds","Button":"Canvas/Toggle",
                 "ON":"sprites/icon_sound_on","OFF":"sprites/icon_sound_off"}]}]})" +
           extra + "]}";
}

}  // namespace snip::test
