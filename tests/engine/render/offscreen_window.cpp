/*
 * Opens one off-screen window with its GL renderer at the first request and hands the same view to
 * each later caller, until the test environment is torn down.
 */
#include "offscreen_window.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {
namespace {

struct Holder {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    OffscreenWindow view;
    bool tried = false;
};

Holder& Get()
{
    static Holder holder;
    return holder;
}

// Closes the renderer before the window, while the context still exists.
class CloseWindow : public ::testing::Environment {
public:
    void TearDown() override
    {
        Get().renderer.reset();
        Get().window.reset();
        // The view holds plain pointers to the two objects just freed.
        Get().view = {};
    }
};
// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] auto* const g_close = ::testing::AddGlobalTestEnvironment(new CloseWindow);

}  // namespace

OffscreenWindow& SharedWindow()
{
    Holder& h = Get();
    if (!h.tried) {
        // Marked before the attempt, so a failure is not retried: later callers get the null
        // renderer and the stored error.
        h.tried = true;
        engine::WindowOptions options;
        options.width = kWindowWidth;
        options.height = kWindowHeight;
        options.offscreen = true;
        options.vsync = false;
        h.window = engine::SdlWindow::Create(options, h.view.error);
        if (h.window) h.renderer = engine::GlRenderer::Create(h.view.error);
        h.view.window = h.window.get();
        h.view.renderer = h.renderer.get();
    }
    return h.view;
}

}  // namespace testsupport
