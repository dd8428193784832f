#include "platform/core/scene_preparer.h"

#include "platform/core/free_pages.h"

namespace snip {

ScenePreparer::ScenePreparer(const ClassRegistry& registry, SceneLimits limits)
    : registry_(registry), limits_(limits), worker_([this] { Work(); }) {}

ScenePreparer::~ScenePreparer() {
    std::deque<std::function<void()>> left;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        left.swap(tasks_);
    }
    changed_.notify_all();
    worker_.join();
}

void ScenePreparer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        if (stopping_) return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what it held (a draft) is freed here, off the world's thread
        // A stage that starts soon after a scene brings its rasters on top of
        // the draft's free blocks and the scene's left before it, 4 to 5 MB at
        // 1280x720: the moment the game's memory peaks.
        ReturnFreePages();
        lock.lock();
    }
}

void ScenePreparer::Post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    changed_.notify_all();
}

void ScenePreparer::Prepare(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (jobs_.count(file)) return;
    auto job = std::make_shared<Job>();
    job->file = file;
    jobs_.emplace(file, job);
    Post([this, job] {
        {
            std::lock_guard lock(mutex_);
            if (job->state != State::Queued) return;
            job->state = State::Running;
        }
        SceneDraft draft = SceneLoader::Draft(job->file, registry_, limits_);
        {
            std::lock_guard lock(mutex_);
            job->draft = std::move(draft);
            job->state = State::Done;
        }
        changed_.notify_all();
    });
}

std::optional<SceneDraft> ScenePreparer::Take(const std::filesystem::path& file) {
    std::unique_lock lock(mutex_);
    std::shared_ptr<Job> job;
    if (auto it = jobs_.find(file); it != jobs_.end()) job = it->second;
    for (auto& entry : jobs_) {
        const std::shared_ptr<Job>& j = entry.second;
        if (j == job) continue;
        if (j->state == State::Queued) j->state = State::Claimed;  // its task finds it dropped
        else if (j->state == State::Done) Post([j] {});            // freed on the worker
        // A running one is freed by its own task when it ends.
    }
    jobs_.clear();
    if (!job) return std::nullopt;
    if (job->state == State::Queued) {
        job->state = State::Claimed;
        lock.unlock();
        return SceneLoader::Draft(file, registry_, limits_);
    }
    changed_.wait(lock, [&] { return job->state == State::Done; });
    SceneDraft draft = std::move(job->draft);
    lock.unlock();
    if (!draft.Current()) {
        Discard(std::move(draft));
        return std::nullopt;
    }
    return draft;
}

std::optional<SceneDraft> ScenePreparer::TakeIfDone(const std::filesystem::path& file) {
    {
        std::lock_guard lock(mutex_);
        auto it = jobs_.find(file);
        if (it == jobs_.end() || it->second->state != State::Done) return std::nullopt;
    }
    return Take(file);  // finished: takes it at once
}

void ScenePreparer::Discard(SceneDraft draft) {
    auto held = std::make_shared<SceneDraft>(std::move(draft));
    std::lock_guard lock(mutex_);
    Post([held] {});
}

}  // namespace snip
