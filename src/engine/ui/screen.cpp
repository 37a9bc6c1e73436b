#include "engine/ui/screen.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

int Screen::width_ = Screen::kDefaultWidth;
int Screen::height_ = Screen::kDefaultHeight;

void Screen::SetSize(int width, int height)
{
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
