/*
 * Steps through a list of sprites on the object's image. The play controls set flags, and
 * FixedUpdate reads them, gathers time in mDelta and moves mCurFrame.
 */
#include "app/widgets/frame_image.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"

void FrameImage::Awake() { ImageSource = gameObject()->GetComponent<engine::Image>(); }

void FrameImage::Start()
{
    if (AutoPlay) {
        Play();
        return;
    }
    if (AutoHide) SetVisible(false);
    IsPlaying = false;
}

void FrameImage::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void FrameImage::SetSprite(int idx)
{
    engine::Image* image = ImageSource.Get();
    // An index outside the list, or an empty list, leaves the present picture in place.
    if (!image || idx < 0 || idx >= FrameCount()) return;
    image->SetSprite(SpriteFrames[static_cast<size_t>(idx)]);
    image->SetNativeSize();
}

void FrameImage::Play()
{
    IsPlaying = true;
    Foward = true;
    SetSprite(0);
    SetVisible(true);
}

void FrameImage::PlayReverse()
{
    // The frame counter is untouched, so reverse play continues from the frame last reached.
    IsPlaying = true;
    Foward = false;
    SetVisible(true);
}

void FrameImage::Stop()
{
    if (AutoHide) SetVisible(false);
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = false;
}

void FrameImage::Rewind()
{
    mCurFrame = 0;
    SetSprite(0);
    IsPlaying = true;
    Foward = true;
    SetVisible(true);
}

void FrameImage::FixedUpdate()
{
    if (!IsPlaying || SpriteFrames.empty()) return;
    mDelta += engine::Time::fixedDeltaTime();
    // At 5 FPS a frame lasts until more than 0.2 s has gathered; the excess is dropped, and one
    // call moves one frame at most.
    if (mDelta <= 1.0f / FPS) return;
    mCurFrame += Foward ? 1 : -1;
    mDelta = 0;
    if (mCurFrame >= FrameCount()) {
        if (Loop)
            mCurFrame = 0;
        else
            Stop();
    } else if (mCurFrame < 0) {
        if (Loop)
            mCurFrame = FrameCount() - 1;
        else
            Stop();
    }
    // After a stop the counter is already back at 0, so this shows the first frame.
    SetSprite(mCurFrame);
}
