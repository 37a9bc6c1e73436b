#pragma once
// The size of the screen in pixels. The platform sets it when the window or
// the device changes; tests set it to try other phones. The canvas scaler and
// the event system read it.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width() { return width_; }
    static int height() { return height_; }
    // Sizes below one pixel are refused with a log line (the old size stays).
    static void SetSize(int width, int height);
    // Back to the portrait default (tests).
    static void Reset();

private:
    static int width_;
    static int height_;
};

}  // namespace engine
