#pragma once
// A frame-by-frame picture animation on the image of its object, advanced in
// the fixed physics step: one frame every 1 / FPS seconds, forward or
// backward; at the end it wraps (Loop) or stops. Stopping shows frame 0 and,
// with AutoHide, hides the object.
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
}

class FrameImage : public engine::Component {
public:
    FrameImage() = default;
    // A copy keeps the editor fields; it finds its own image and starts at frame 0.
    FrameImage(const FrameImage& other)
        : Component(other)
        , FPS(other.FPS)
        , SpriteFrames(other.SpriteFrames)
        , Foward(other.Foward)
        , AutoPlay(other.AutoPlay)
        , Loop(other.Loop)
        , AutoHide(other.AutoHide)
    {
    }

    // Editor data.
    float FPS = 5;
    std::vector<engine::Sprite> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    bool AutoPlay = false;
    bool Loop = false;
    bool AutoHide = true;

    int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
    int CurrentFrame() const { return mCurFrame; }
    // Shows frame idx at the picture's own size.
    void SetSprite(int idx);
    // Playing forward from the picture of frame 0; the frame counter keeps its value (Rewind resets it).
    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    virtual void Stop();
    void Rewind();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    void SetVisible(bool visible);

    engine::Handle<engine::Image> ImageSource;
    int mCurFrame = 0;
    float mDelta = 0;
};
