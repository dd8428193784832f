#pragma once
// Drafts scene files on a worker thread ahead of their loads, so that the
// frame that switches scenes only makes the objects (scene_draft.h).
//
// A preparation is a hint and changes nothing a player or a test can see:
// the load that takes the draft reports the same problems, in the same
// order, with the same files and places, as a load of the files then. A
// draft whose files changed on disk after they were read (size or
// modification time), or that was never asked for, is not used: the load
// reads the files itself. A load takes its draft and drops every other one,
// since a preparation is for the next switch; dropped and used drafts are
// freed on the worker too. The worker only reads files and the class
// registry, which must not change while it runs.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/scene_loader.h"

namespace snip {

class ClassRegistry;

class ScenePreparer {
public:
    explicit ScenePreparer(const ClassRegistry& registry, SceneLimits limits = {});
    ~ScenePreparer();  // waits for the draft in hand; drafts not begun are dropped
    ScenePreparer(const ScenePreparer&) = delete;
    ScenePreparer& operator=(const ScenePreparer&) = delete;

    // Starts drafting `file` unless a draft of it is kept or under way.
    void Prepare(const std::filesystem::path& file);
    // The draft of `file`: waits while the worker drafts it, drafts it here
    // if the worker has not begun it. Nothing (load it cold) when it was not
    // prepared or its files changed since. Every other draft is dropped.
    std::optional<SceneDraft> Take(const std::filesystem::path& file);
    // The same, but only once the worker has finished it: never waits or drafts here.
    std::optional<SceneDraft> TakeIfDone(const std::filesystem::path& file);
    // Frees a used draft on the worker, off the frame.
    void Discard(SceneDraft draft);

private:
    enum class State { Queued, Running, Done, Claimed };
    struct Job {
        std::filesystem::path file;
        State state = State::Queued;
        SceneDraft draft;
    };

    void Work();
    void Post(std::function<void()> task);  // with mutex_ held

    const ClassRegistry& registry_;
    SceneLimits limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> tasks_;
    std::map<std::filesystem::path, std::shared_ptr<Job>> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once the rest is ready
};

}  // namespace snip
