#include "main/automation/frame_report.h"

#include <cstdio>

#include "game/ball/player_controller.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {
namespace {

bool LevelInPlay()
{
    const PlayerController* ball = PlayerController::instance.Get();
    return ball && ball->isEnabled && ball->isGameStarted;
}

const char* KindName(char kind)
{
    // The numbers follow the order of Kind: Other is 0, Play 1, Save 2.
    switch (kind) {
    case 1: return "play";
    case 2: return "save";
    default: return "other";
    }
}

}  // namespace

bool FrameReport::Open(const std::string& path, ZorbelActivity* screen, std::string& error)
{
    if (path.empty()) return true;
    // Fail now rather than after a long run.
    std::FILE* probe = std::fopen(path.c_str(), "w");
    if (!probe) {
        error = "cannot write the frame report '" + path + "'";
        return false;
    }
    std::fclose(probe);
    path_ = path;
    frames_.reserve(kMostFrames);
    open_ = true;
    if (screen) {
        screen_ = screen;
        listener_ = screen->onLevelResult.Add([this](const char* result) {
            if (std::string_view(result) == "win") winThisFrame_ = true;
        });
    }
    return true;
}

FrameReport::~FrameReport()
{
    Close();
    // The listener captures this, so it must be gone before the object is.
    if (ZorbelActivity* s = screen_.Get()) s->onLevelResult.Remove(listener_);
}

void FrameReport::AfterFrame(float sceneScale, bool pixelLighting)
{
    if (!open_) return;
    const auto now = std::chrono::steady_clock::now();
    if (firstPresent_ < 0) {
        firstPresent_ = std::chrono::duration<double>(now.time_since_epoch()).count();
    } else if (frames_.size() < kMostFrames) {
        const Kind kind = winThisFrame_ ? Kind::Save : LevelInPlay() ? Kind::Play : Kind::Other;
        frames_.push_back({std::chrono::duration<float>(now - last_).count(), sceneScale, kind, pixelLighting});
    }
    last_ = now;
    winThisFrame_ = false;
}

void FrameReport::Close()
{
    if (!open_) return;
    open_ = false;
    std::FILE* out = std::fopen(path_.c_str(), "w");
    if (!out) return;
    std::fprintf(out, "first_present %.6f\n", firstPresent_);
    for (const Frame& f : frames_)
        std::fprintf(out, "frame %.6f %s %.4f %s\n", static_cast<double>(f.seconds),
            KindName(static_cast<char>(f.kind)), static_cast<double>(f.sceneScale),
            f.pixelLighting ? "pixel" : "corners");
    std::fclose(out);
}

}  // namespace Zorbel
