#pragma once
// The game in a window (or an off-screen surface): the SDL platform, the GL
// renderer, and the translation of platform events into the engine's input,
// screen size, focus and pause.
#include <functional>
#include <memory>
#include <string>

#include "main/command_line.h"
#include "main/scenario.h"

namespace Zorbel {

bool ScenarioTakesScreenshots(const Scenario& scenario);

class WindowSession {
public:
    // Null with a one-line reason when no window (or off-screen surface) can be made.
    static std::unique_ptr<WindowSession> Open(const CommandLine& options, bool offscreen, std::string& error);
    ~WindowSession();

    void PollEvents();
    // Draws and presents one frame (the loop's render step), saving a
    // screenshot asked for during the frame.
    void Render();
    // How the last frame's 3D scene was drawn (dynamic quality): the share of the
    // window's width, and whether its meshes were lit per pixel.
    float LastSceneScale() const;
    bool LastPixelLighting() const;
    // Wall-clock time since the previous frame (the loop caps it).
    float NextFrameTime();
    // A PNG of the state as it is now, the same whether windowed or off-screen.
    bool Screenshot(const std::string& path);
    bool QuitRequested() const { return quit_; }
    void Close();

    // Told of every pointer event after the UI handled it (onPlaySurface: the
    // press went to the play surface), and of the back key: the recorder listens.
    std::function<void(bool down, float x, float y, bool onPlaySurface)> onPointer;
    std::function<void()> onBack;

private:
    struct Impl;
    WindowSession();
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
};

}  // namespace Zorbel
