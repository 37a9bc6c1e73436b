/*
 * Holds one screen size for the whole program, starting in portrait.
 */
#include "engine/ui/screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/static_resets.h"

namespace engine {
namespace {
// The size is static and outlives any scene, so Reset is registered here.
const engine::StaticReset kReset("Screen", [] { Screen::Reset(); });
}  // namespace

int Screen::width_ = Screen::kDefaultWidth;
int Screen::height_ = Screen::kDefaultHeight;

void Screen::SetSize(int width, int height)
{
    // Both sides are checked before either is written, so a refused size changes neither.
    if (width < 1 || height < 1) {
        Log::Warning("Screen: ignoring size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::Reset()
{
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
}

}  // namespace engine
