#pragma once
// Runs a play script against the live game, one frame of 1/60 s at a time.
// A failed expectation or a script error stops the run with exit status 1
// and "SCRIPT:LINE: expected ..., found ..." in the log.
//
// Targets: a slash path of object names from a scene root ("Canvas/Menu/Play");
// a bare object name, unique among the active objects (or else the first
// among all); "@Class", the first object carrying a component of that class
// (active ones first); "#TAG", the active objects with that tag in scene
// order (the first where one object is needed; `drag X through #TAG` passes
// through all of them, and `expect count #TAG N` counts them).
// `set TARGET CLASS.FIELD VALUE`
// writes a registered field as scene data would (VALUE as JSON, or else as a
// string). Once the game asks to quit, `expect`, `dump` and `screenshot`
// still look at what it left; the first command that needs a frame ends the
// script with status 0.
// Pointer positions are screen
// pixels with the origin at the lower-left and y up (so `drag X by 0 100`
// moves up).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/script/script.h"

namespace snip {

class AudioService;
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
};

struct ScriptHost {
    World* world = nullptr;
    ScriptPointer* pointer = nullptr;
    AudioService* audio = nullptr;
    PrefsStore* prefs = nullptr;
    const LogCapture* log = nullptr;
    std::function<void()> frame;  // runs one frame of 1/60 s
    std::function<bool(const std::filesystem::path&, std::string&)> screenshot;  // null when nothing renders
    std::function<bool()> quitRequested;  // the game asked to end: the script stops there
};

class ScriptRunner {
public:
    ScriptRunner(ScriptHost host, std::string file, std::vector<ScriptCommand> commands);
    // 0 when the script ran to its end or to `quit`; 1 on a failed expectation or a script error.
    int Run();
    const std::string& Failure() const { return failure_; }

private:
    bool Execute(const ScriptCommand& c);
    bool Fail(const ScriptCommand& c, const std::string& message);
    bool Expect(const ScriptCommand& c);
    bool Set(const ScriptCommand& c);
    bool Pointer(const ScriptCommand& c);
    SceneObject* Target(const ScriptCommand& c, const std::string& spec);
    bool Targets(const ScriptCommand& c, const std::string& spec, std::vector<SceneObject*>& out);
    bool Centre(const ScriptCommand& c, const std::string& spec, Vec2& out);
    void Frames(int n);
    void Glide(Vec2 to, double seconds);
    bool BankSource(const ScriptCommand& c, const std::string& bank, int index, std::string& clip,
                    class AudioSource*& source);

    ScriptHost host_;
    std::string file_;
    std::vector<ScriptCommand> commands_;
    std::string failure_;
    Vec2 pointerAt_;
    size_t audioMark_ = 0;
    bool quit_ = false;
};

// Reads and runs a script file; the convenience the app's --script uses.
int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host);

}  // namespace snip
