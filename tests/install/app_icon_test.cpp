// The app icon files the build drew, read back as the desktop reads them.
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <stb_image.h>
#include <string>

#include "app_icon.h"

namespace {

using icongen::kIconLayout;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Takes a 0xRRGGBB value and always gives full alpha, so 0x336699 becomes 51, 102, 153, 255.
Rgba FromHex(uint32_t rgb) { return {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF), 255}; }

// Owns the decoded pixels of one icon. At must only be called once Loaded has returned true; the
// fixture's SetUp sees to that.
class IconFile {
public:
    explicit IconFile(int expectedSize)
    {
        const std::string file = std::string(ZORBEL_ICON_DIR) + "/zorbel_" + std::to_string(expectedSize) + ".png";
        // The final 4 makes stb_image hand back four bytes per pixel whatever the file holds,
        // while channels_ still receives the file's own count. That is why the test of Channels
        // says something about the file and not about the conversion.
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels_, 4));
    }
    bool Loaded() const { return pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    // The pixel at point (u, v) of the unit square.
    Rgba At(float u, float v) const
    {
        // The upper clamp keeps u = 1 inside the image: at 64 px it would give column 64, and
        // becomes 63. There is no lower clamp, so u and v must not be negative.
        const int x = std::min(width_ - 1, int(u * width_));
        const int y = std::min(height_ - 1, int(v * height_));
        const unsigned char* p = pixels_.get() + (size_t(y) * width_ + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0, height_ = 0, channels_ = 0;
};

// A point on ring k's top face, at `radius` (0..1) of its ellipse and `angle` (pi/2 faces the viewer).
std::pair<float, float> OnRing(int ring, float radius, float angle)
{
    const float cy = kIconLayout.topRingY + ring * kIconLayout.ringSpacing;
    return {0.5f + radius * kIconLayout.ringRadiusX * std::cos(angle),
        cy + radius * kIconLayout.ringRadiusY * std::sin(angle)};
}

::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance)
{
    // The tolerance applies to each colour channel by itself: a wanted 245 with tolerance 20
    // accepts 225 but not 224. Alpha must be exactly 255, and want.a is not looked at.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance
        && std::abs(got.b - want.b) <= tolerance && got.a == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << ") is not within " << tolerance << " of (" << want.r << ", " << want.g
                                         << ", " << want.b << ")";
}

class AppIconFile : public ::testing::TestWithParam<int> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test reads pixels of a file
    // that did not load.
    void SetUp() override { ASSERT_TRUE(icon.Loaded()) << "no icon file of " << GetParam() << " px"; }
    IconFile icon{GetParam()};
};

TEST_P(AppIconFile, IsASquareOfTheAskedSizeWithRgba)
{
    EXPECT_EQ(icon.Width(), GetParam());
    EXPECT_EQ(icon.Height(), GetParam());
    EXPECT_EQ(icon.Channels(), 4);
}

TEST_P(AppIconFile, HasTransparentCornersAroundAnOpaqueRoundedSquare)
{
    // 0.99 still falls in the last column at 64 px (63), but at 512 px it is column 506, so the
    // transparent corner has to reach a few pixels inwards.
    for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {0.99f, 0.0f}, {0.0f, 0.99f}, {0.99f, 0.99f}})
        EXPECT_EQ(icon.At(u, v).a, 0) << "corner " << u << ", " << v;
    EXPECT_EQ(icon.At(0.5f, 0.06f).a, 255) << "top edge";
    EXPECT_EQ(icon.At(0.06f, 0.5f).a, 255) << "left edge";
}

TEST_P(AppIconFile, ShowsAWhiteBallAgainstAPastelSky)
{
    EXPECT_TRUE(Near(icon.At(kIconLayout.ballX, kIconLayout.ballY), {245, 248, 250, 255}, 20));
    // Two and a half radii from the centre is one and a half beyond the ball's edge, clear of its
    // smoothed outline.
    const Rgba sky = icon.At(kIconLayout.ballX + 2.5f * kIconLayout.ballRadius, kIconLayout.ballY);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_GT(sky.r + sky.g + sky.b, 3 * 180) << "the sky is pale";
}

TEST_P(AppIconFile, PaintsTheTopRingInTheTopPlatformColourAndTheBottomOneInTheLower)
{
    const float free = 0.7f * 3.14159265f;  // an angle away from the obstacles of the first and last rings
    const auto [topU, topV] = OnRing(0, 0.7f, free);
    EXPECT_TRUE(Near(icon.At(topU, topV), FromHex(icongen::kTopRingColour), 40));
    const int last = kIconLayout.rings - 1;
    // 0.3 pi mirrors the 0.7 pi used above: both points lie on the front half of their ring, this
    // one right of the centre and the other left.
    const auto [bottomU, bottomV] = OnRing(last, 0.8f, 0.3f * 3.14159265f);
    EXPECT_TRUE(Near(icon.At(bottomU, bottomV), FromHex(icongen::kBottomRingColour), 40));
}

TEST_P(AppIconFile, MarksAnObstacleSegmentInNearBlack)
{
    const auto [u, v] = OnRing(0, 0.6f, icongen::ObstacleAngle(0));
    EXPECT_TRUE(Near(icon.At(u, v), FromHex(icongen::kObstacleColour), 30));
}

// The suffix names each case after its size, such as 64px, because test names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EverySize, AppIconFile, ::testing::Values(64, 128, 256, 512),
    [](const auto& testCase) { return std::to_string(testCase.param) + "px"; });

}  // namespace
