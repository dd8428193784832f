#pragma once
// Runs a play script against the live game, one frame of 1/60 s at a time.
// How lines are split into words (comments, "quotes") is in script.h.
//
// Commands
//   wait SECONDS                     runs frames for that long (rounded to whole frames)
//   frames N                         runs N frames
//   tap TARGET                       down at the target's centre, a frame, up, a frame
//   down TARGET                      presses at the target's centre, a frame
//   move TARGET [SECONDS]            glides the pointer to the target's centre, one
//                                    move and one frame per 1/60 s (0.25 s by default)
//   move TARGET DX DY [SECONDS]      glides to DX DY screen pixels beside the target's centre
//   move by DX DY [SECONDS]          glides by DX DY screen pixels from where the pointer is
//   up                               releases, a frame
//   drag TARGET to TARGET [SECONDS]  down on the first, glide to the second, up (0.5 s)
//   drag TARGET by DX DY [SECONDS]   down, glide by DX DY screen pixels, up (0.5 s)
//   drag TARGET through TARGET... [SECONDS]
//                                    down on the first, glide through the centres of
//                                    the others in order (a "#TAG" passes through
//                                    every object with the tag), up; SECONDS is the
//                                    whole glide, shared evenly (0.5 s per point)
//   call TARGET OPERATION [ARG]      calls the operation of the target's first
//                                    component that has it, as a bound button would;
//                                    ARG as the operation takes it: none, an integer,
//                                    or a string (the rest of the line)
//   set TARGET CLASS.FIELD VALUE     writes a registered field as scene data would
//                                    (VALUE, the rest of the line, as JSON, or else
//                                    as a string)
//   mark                             starts a new span for `expect played/notplayed`
//                                    (the audio record is emptied there)
//   dump FILE                        every loaded object as JSON (see world_dump.h)
//   screenshot FILE                  the current frame as a PNG
//   quit                             ends the script with status 0
// Expectations
//   expect scene NAME                the current scene
//   expect active TARGET             active in the hierarchy
//   expect inactive TARGET
//   expect enabled TARGET CLASS      the target's first component of that class is
//                                    enabled (an image shown, an animator running)
//   expect disabled TARGET CLASS
//   expect playing TARGET            the target's audio source plays its own clip
//   expect stopped TARGET
//   expect count #TAG N              N active objects carry the tag
//   expect log TEXT                  a log line since the start is exactly TEXT (the
//                                    rest of the line; quote it to keep blanks at its ends)
//   expect nolog TEXT                no log line contains TEXT anywhere: a check that
//                                    something did not happen should catch every
//                                    form of the line, so it matches part of a line
//   waitfor SECONDS EXPECTATION      runs frames until the expectation (any of the
//                                    `expect` forms, without the word) holds, for at
//                                    most SECONDS of real time: a server answers in
//                                    real time, however fast the frames run; then
//                                    fails as that `expect` would
//   expect pref KEY VALUE            the stored preference, as text (VALUE is the rest
//                                    of the line); `expect pref KEY (absent)` when unset
//   expect field TARGET CLASS.FIELD VALUE
//                                    a registered field (state too) as the dump writes
//                                    it: strings bare, the rest as JSON; numbers
//                                    compare within 1e-4
//   expect clip BANK INDEX           the audio source of the bank (a component named by
//                                    its class, with "sounds" and "audiosource"
//                                    fields) holds clip INDEX and is playing it
//   expect silent BANK               nothing sounds on the bank's source, one-shots
//                                    included
//   expect played BANK INDEX         clip INDEX was started on the bank's source (played
//                                    or as a one-shot) since the last `mark`, or since
//                                    the start
//   expect notplayed BANK INDEX
//
// Targets
//   Canvas/Menu/Play   a slash path of object names from a scene root
//   Play               a bare name: the one active object of that name, or, when
//                      none is active, the one inactive object; two or more
//                      active, or none active and two or more inactive, is an
//                      "ambiguous" error (write its path)
//   @SoundManager      the first object carrying a component of that class,
//                      active ones first
//   #target            the active objects with that tag in scene order; the
//                      first where one object is needed
//   !close             a control of the screen overlay (what an ad SDK draws
//                      over the game: the test ad's close button), for tap,
//                      down and move; an error when the overlay shows none
//
// Pointer positions are screen pixels with the origin at the lower-left and
// y up (so `drag X by 0 100` moves up); a glide sends one move a frame.
// A failed expectation or a script error (unknown command, a target not
// found, a word missing, too many or not a number) stops the run with exit
// status 1 and one log line "SCRIPT:LINE: expected ..., found ...".
// Once the game asks to quit, a wait in progress runs no more frames;
// `expect`, `mark`, `dump` and `screenshot` still look at what it left, and
// the first command that needs a frame ends the script with status 0.
// Ctrl+C ends the run at its next frame with status 130. SECONDS are at most
// 10000000.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/script/script.h"

namespace snip {

class AudioService;
class AudioSource;
class LogCapture;
class PrefsStore;
class World;

// The pointer as the script drives it, and where objects are on the screen.
class ScriptPointer {
public:
    virtual ~ScriptPointer() = default;
    virtual void Down(Vec2 screen) = 0;
    virtual void Move(Vec2 screen) = 0;
    virtual void Up() = 0;
    // The object's rectangle on the screen (lower-left origin, y up); false when it has none.
    virtual bool ScreenRect(const SceneObject& o, Rect& out) const = 0;
    // Where the screen overlay shows the named control now; false when it shows none.
    virtual bool OverlayRect(const std::string& /*name*/, Rect& /*out*/) const { return false; }
};

struct ScriptHost {
    World* world = nullptr;
    ScriptPointer* pointer = nullptr;
    AudioService* audio = nullptr;
    PrefsStore* prefs = nullptr;
    const LogCapture* log = nullptr;
    std::function<void()> frame;                                                 // runs one frame of 1/60 s
    std::function<bool(const std::filesystem::path&, std::string&)> screenshot;  // null when nothing renders
    std::function<bool()> quitRequested;  // the game asked to end: the script stops there
};

class ScriptRunner {
public:
    ScriptRunner(ScriptHost host, std::string file, std::vector<ScriptCommand> commands);
    // 0 when the script ran to its end or to `quit`; 1 on a failed expectation or a script error.
    int Run();

private:
    static constexpr size_t kRest = static_cast<size_t>(-1);  // the last word runs to the end of the line

    bool Execute(const ScriptCommand& c);
    // Logs "FILE:LINE: message"; returns false so a command can end with it.
    bool Fail(const ScriptCommand& c, const std::string& message);
    // The command has between `least` and `most` words, or fails showing `usage`.
    bool Words(const ScriptCommand& c, size_t least, size_t most, const char* usage);
    // Word `at` as seconds (0 or more), `fallback` when the command has no such word.
    bool Seconds(const ScriptCommand& c, size_t at, double fallback, double& out);
    SceneObject* Target(const ScriptCommand& c, const std::string& spec);
    void Frames(int n);

    bool Call(const ScriptCommand& c);
    bool Set(const ScriptCommand& c);
    bool WaitFor(const ScriptCommand& c);

    // script_pointer.cpp
    bool Pointer(const ScriptCommand& c);
    bool Move(const ScriptCommand& c);
    bool PointAt(const ScriptCommand& c, const std::string& word, bool overlay, Vec2& at);
    bool Drag(const ScriptCommand& c, Vec2 from);
    bool Centre(const ScriptCommand& c, SceneObject& o, Vec2& out);
    void Glide(Vec2 to, double seconds);

    // script_expect.cpp
    bool Expect(const ScriptCommand& c);
    bool ExpectLog(const ScriptCommand& c);
    bool ExpectPref(const ScriptCommand& c);
    bool ExpectField(const ScriptCommand& c);
    bool ExpectSound(const ScriptCommand& c);

    ScriptHost host_;
    std::string file_;
    std::vector<ScriptCommand> commands_;
    Vec2 pointerAt_;
    bool quit_ = false;
    bool quiet_ = false;  // a waitfor trying its expectation: failures are not logged
};

// The longest play script of the game is a few KB; a file past this is not one.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads and runs a script file; the convenience the app's --script uses. A
// file that cannot be read (missing, a folder, a device, too large) fails
// with status 1 and a line saying why.
int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host);

}  // namespace snip
