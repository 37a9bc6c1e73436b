#pragma once
// The one off-screen window (and GL renderer) the GL tests of this binary
// share: SDL allows one window per process here. Made on first use, closed
// when the test program ends.
#include <string>

#include "engine/platform/window/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"

namespace testsupport {

constexpr int kWindowWidth = 180;
constexpr int kWindowHeight = 320;

struct OffscreenWindow {
    engine::SdlWindow* window = nullptr;
    engine::GlRenderer* renderer = nullptr;
    std::string error;  // why there is none
};

// Null members (with `error`) where no GL ES 3.0 context can be made.
OffscreenWindow& SharedWindow();

}  // namespace testsupport
