/*
 * Checks the state that decides how images look: fill, colour, textures, and what a clone takes
 * over. Each test builds objects under the fixture's canvas, sets values and reads them back
 * through the component, without drawing anything. Out-of-range input is expected to be clamped or
 * replaced by a usable default instead of being kept.
 */
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using engine::Color;

namespace {

class Graphics : public uitest::UITest {};

TEST_F(Graphics, FillAmountIsClampedToZeroToOne)
{
    engine::Image* bar = AddImage(canvasObject, "levelProgressImage", {0, 0}, {400, 20});
    bar->SetType(engine::ImageType::Filled);
    // NaN needs its own case because each comparison with it is false, so a plain pair of limit
    // checks would let it through.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {NAN, 0}};
    for (auto [in, out] : cases) {
        bar->SetFillAmount(in);
        EXPECT_EQ(bar->fillAmount(), out) << in;
    }
}

TEST_F(Graphics, CanvasGroupAlphaMultipliesDownTheTree)
{
    auto* outer = canvasObject->AddComponent<engine::CanvasGroup>();
    outer->SetAlpha(0.5f);
    engine::GameObject* toast = engine::GameObject::Create("toast", canvasObject);
    auto* inner = toast->AddComponent<engine::CanvasGroup>();
    inner->SetAlpha(0.5f);
    engine::Image* bg = AddImage(toast, "bg", {0, 0}, {10, 10});
    bg->SetColor({1, 0, 0, 0.8f});
    // The image's own alpha is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_NEAR(bg->DrawColor().a, 0.2f, 1e-5f);
    inner->SetIgnoreParentGroups(true);
    // The inner group now cuts off the outer one, leaving 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(bg->DrawColor().a, 0.4f, 1e-5f);
    inner->SetAlpha(7);
    EXPECT_EQ(inner->alpha(), 1);
}

TEST_F(Graphics, RawImageShowsAGradientTexture)
{
    std::vector<Color> pixels;
    // Red rises from 0 to 1 in steps of one eighth. The texture is one pixel wide, so the list
    // index is also the row, and row 8 holds exactly 1.
    for (int i = 0; i < 9; ++i) pixels.push_back({i / 8.0f, 0, 0, 1});
    auto gradient = engine::UITexture::Create(1, 9, pixels, "gradient");
    engine::GameObject* o = engine::GameObject::Create("bg", canvasObject);
    auto* raw = o->AddComponent<engine::RawImage>();
    raw->SetTexture(gradient);
    raw->SetNativeSize();
    EXPECT_EQ(raw->rectTransform()->rect().size(), engine::Vector2(1, 9));
    EXPECT_EQ(raw->texture()->GetPixel(0, 8).r, 1);
    EXPECT_EQ(raw->texture()->GetPixel(5, -3).r, 0);  // clamped to the edge
}

TEST_F(Graphics, ATextureWithTheWrongPixelCountIsAWhitePixel)
{
    engine::LogCapture log;
    // One pixel is given where 1 x 9 needs nine. The caller still gets a texture it can read, and
    // the log names the broken one.
    auto t = engine::UITexture::Create(1, 9, {Color::Black()}, "broken");
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 1);
    EXPECT_EQ(t->GetPixel(0, 0), Color::White());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken"), 1);
}

TEST_F(Graphics, ClonesKeepTheirLookSettings)
{
    engine::Image* key = AddImage(canvasObject, "keyList0", {0, 0}, {64, 64});
    key->SetSprite({"UI/Key", {64, 64}});
    key->SetMaterial(engine::UIMaterial::Grey);
    key->SetType(engine::ImageType::Filled);
    key->SetFillAmount(0.25f);
    key->SetRaycastTarget(false);
    auto* outline = key->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({1, 1, 0, 1});
    // Switched off before cloning, to show that the copy takes over the enabled flag as well as
    // the colour.
    outline->SetEnabled(false);

    engine::GameObject* copy = engine::Instantiate(*key->gameObject(), canvasObject);
    const auto* image = copy->GetComponent<engine::Image>();
    const auto* copyOutline = copy->GetComponent<engine::Outline>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(copyOutline, nullptr);
    EXPECT_EQ(image->sprite().name, "UI/Key");
    EXPECT_EQ(image->material(), engine::UIMaterial::Grey);
    EXPECT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_EQ(copyOutline->effectColor(), Color(1, 1, 0, 1));
    EXPECT_FALSE(copyOutline->enabled());
    // The size was set on the rectangle by AddImage, so this shows that the clone's rectangle is
    // copied along with its image.
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(64, 64));
}

}  // namespace
