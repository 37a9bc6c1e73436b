#pragma once
// Sound files decoded on a worker thread while the game starts up (the window,
// the GL context and the first frame need none of them), so that a clip asked
// for later is ready or nearly so. One worker decodes the files in the order
// given; taking a file's result waits for that file only.
//
// Where the platform has no threads (the browser build) nothing is decoded
// ahead and every Take finds nothing: the caller decodes as it always did.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ogg_decoder.h"

namespace engine {

class SoundPreloader {
public:
    struct Result {
        bool decoded = false;
        DecodedSound sound;
        std::string problem;  // the warning to log when not decoded
    };

    SoundPreloader() = default;
    SoundPreloader(const SoundPreloader&) = delete;
    SoundPreloader& operator=(const SoundPreloader&) = delete;
    // Waits for the worker: it may still be reading a file.
    ~SoundPreloader();

    // Queues these files (full paths) and starts the worker if it is idle;
    // files already queued are skipped.
    void Start(const std::vector<std::string>& files);
    // The decoded file, waiting for it if the worker is not done with it yet;
    // nothing when the file was never queued (or was taken already).
    std::optional<Result> Take(const std::string& file);
    // Waits for the worker and forgets every result not taken.
    void Clear();

private:
    struct Job {
        std::string file;
        std::promise<Result> promise;
        std::future<Result> result;
    };
    void Join();

    std::vector<std::unique_ptr<Job>> jobs_;
    std::thread worker_;
};

}  // namespace engine
