#include "engine/audio/sound_preloader.h"

#include <algorithm>

namespace engine {

SoundPreloader::~SoundPreloader() { Join(); }

void SoundPreloader::Join()
{
    if (worker_.joinable()) worker_.join();
}

void SoundPreloader::Start(const std::vector<std::string>& files)
{
#ifdef __EMSCRIPTEN__
    (void)files;  // no threads: clips are decoded when asked for
#else
    // The worker owns the jobs it was given until it ends; a second call waits for it.
    Join();
    std::vector<Job*> fresh;
    for (const std::string& file : files) {
        const bool queued = std::any_of(jobs_.begin(), jobs_.end(), [&](const auto& job) { return job->file == file; });
        if (queued) continue;
        auto job = std::make_unique<Job>();
        job->file = file;
        job->result = job->promise.get_future();
        fresh.push_back(job.get());
        jobs_.push_back(std::move(job));
    }
    if (fresh.empty()) return;
    worker_ = std::thread([fresh] {
        for (Job* job : fresh) {
            Result result;
            result.decoded = DecodeOggVorbisQuietly(job->file, result.sound, result.problem);
            job->promise.set_value(std::move(result));
        }
    });
#endif
}

std::optional<SoundPreloader::Result> SoundPreloader::Take(const std::string& file)
{
    // A taken job stays until the worker has ended: the worker may still be
    // inside its promise when the result becomes ready here.
    auto found = std::find_if(
        jobs_.begin(), jobs_.end(), [&](const auto& job) { return job->file == file && job->result.valid(); });
    if (found == jobs_.end()) return std::nullopt;
    return (*found)->result.get();
}

void SoundPreloader::Clear()
{
    Join();
    jobs_.clear();
}

}  // namespace engine
