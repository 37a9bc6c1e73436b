// Sprite pictures on the canvas, drawn by the GL renderer into the shared
// off-screen window: upright, stretched by nine slices when they carry a
// border (also while a bar fills up), and batched with texts through the
// shared atlas. Areas of one colour (plain rectangles, the middles of panels)
// are drawn without the texture and look as they did with it; a frame without
// its middle lets through what is under it; a layer under a later opaque panel
// shows around the panel as it would if drawn whole; the pictures of templates
// are loaded in the first frames, before any of them is shown.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "offscreen_window.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;

struct Rgb {
    int r, g, b;
};

class GlSprites : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& shared = testsupport::SharedWindow();
        window = shared.window;
        renderer = shared.renderer;
        if (!renderer) GTEST_SKIP() << "no GL ES 3.0 context here: " << shared.error;
        folder = std::filesystem::temp_directory_path() / ("zorbel_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Resources::SetAssetRoot(folder.string());
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        EngineTest::TearDown();
    }

    // A picture in the asset folder, rows top first, from a colour per pixel.
    template <class Colour>
    void WriteSprite(const std::string& name, int w, int h, Colour colourAt, int border = 0)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = colourAt(x, y);
                rgba.insert(
                    rgba.end(), {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255});
            }
        ASSERT_TRUE(engine::WritePng((folder / (name + ".png")).string(), w, h, rgba));
        if (border > 0) std::ofstream(folder / (name + ".border")) << border << "\n";
    }

    // An image of this size in the middle of a canvas at one pixel per unit.
    engine::Image* AddImage(const std::string& sprite, float w, float h)
    {
        return AddImageUnder(nullptr, sprite, w, h);
    }
    engine::Image* AddImageUnder(GameObject* parent, const std::string& sprite, float w, float h)
    {
        if (!canvas) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        GameObject* go = GameObject::Create("Image", parent ? parent : canvas);
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({w, h});
        auto* image = go->AddComponent<engine::Image>();
        if (!sprite.empty()) image->SetSprite(engine::Sprite{sprite, {0, 0}});
        image->SetColor(Color::White());
        return image;
    }

    void Render()
    {
        renderer->Render(window->width(), window->height());
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    }
    // (0, 0) is the top left of the window.
    Rgb At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    engine::SdlWindow* window = nullptr;
    engine::GlRenderer* renderer = nullptr;
    std::filesystem::path folder;
    GameObject* canvas = nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

void ExpectNear(const Rgb& got, const Rgb& want, const std::string& what)
{
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST_F(GlSprites, APicturesTopRowDrawsAtTheTop)
{
    WriteSprite("upright", 8, 8, [](int, int y) { return y < 4 ? kRed : kBlue; });
    AddImage("upright", 80, 80);
    Render();
    const int cx = width / 2, cy = height / 2;
    EXPECT_EQ(At(cx, cy - 30).r, 255) << "red half on top";
    EXPECT_EQ(At(cx, cy - 30).b, 0);
    EXPECT_EQ(At(cx, cy + 30).b, 255) << "blue half below";
    EXPECT_EQ(At(cx, cy + 30).r, 0);
}

// A 32 x 32 picture with a red frame 4 pixels wide and a border of 8, stretched wide:
// the frame stays 4 pixels at the left and right as well as at the top and bottom.
TEST_F(GlSprites, ABorderedPictureKeepsItsEdgesWhenStretched)
{
    WriteSprite(
        "framed", 32, 32, [](int x, int y) { return (x < 4 || y < 4 || x >= 28 || y >= 28) ? kRed : kWhite; }, 8);
    AddImage("framed", 160, 40);
    Render();
    const int left = width / 2 - 80, cy = height / 2, top = height / 2 - 20;
    EXPECT_EQ(At(left + 1, cy).g, 0) << "the frame at the left edge";
    EXPECT_EQ(At(left + 8, cy).g, 255) << "inside the frame: stretched whole, the frame would be 20 wide here";
    EXPECT_EQ(At(width / 2, top + 1).g, 0) << "the frame at the top";
    EXPECT_EQ(At(width / 2, top + 8).g, 255);
}

TEST_F(GlSprites, ABorderedBarFillingUpShowsItsLeftPartWithTheRoundedEnd)
{
    WriteSprite(
        "bar", 32, 32, [](int x, int y) { return (x < 4 || y < 4 || x >= 28 || y >= 28) ? kRed : kWhite; }, 8);
    engine::Image* bar = AddImage("bar", 160, 40);
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Render();
    const int left = width / 2 - 80, cy = height / 2;
    EXPECT_EQ(At(left + 1, cy).g, 0) << "the left end keeps its frame";
    EXPECT_EQ(At(left + 40, cy).g, 255) << "the filled half";
    const Rgb beyond = At(left + 120, cy);
    EXPECT_EQ(beyond.r + beyond.g + beyond.b, 0) << "nothing past the fill";
}

TEST_F(GlSprites, PicturesAndTextsInTurnDrawInOneBatch)
{
    WriteSprite("dot", 8, 8, [](int, int) { return kWhite; });
    for (int i = 0; i < 3; ++i) {
        AddImage("dot", 20, 20);
        GameObject* label = GameObject::Create("Label", canvas);
        label->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 40});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("12");
        text->SetFontSize(24);
    }
    Render();
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);
}

// Over a blue picture: a tinted panel (a red frame round a middle of one colour) and a
// plain rectangle (no sprite), opaque and translucent. The middles look as the tint
// times the picture, blended by the tint's alpha.
TEST_F(GlSprites, PlainMiddlesAndRectanglesKeepTheirColourAndBlend)
{
    struct Case {
        const char* what;
        std::string sprite;
        Color tint;
        Rgb middle;
    };
    const Case cases[] = {
        {"an opaque panel", "plain_panel", Color(1, 0.5f, 1, 1), {200, 50, 50}},
        {"a translucent panel", "plain_panel", Color(1, 0.5f, 1, 0.5f), {100, 25, 153}},
        {"an opaque rectangle", "", Color(0, 1, 0, 1), {0, 255, 0}},
        {"a translucent rectangle", "", Color(1, 0, 0, 0.5f), {128, 0, 128}},
    };
    WriteSprite(
        "plain_panel", 32, 32,
        [](int x, int y) {
            return (x < 4 || y < 4 || x >= 28 || y >= 28) ? kRed : Rgb{200, 100, 50};
        },
        8);
    WriteSprite("plain_under", 4, 4, [](int, int) { return kBlue; });
    AddImage("", 1, 1);  // the canvas
    GameObject* shown = nullptr;
    for (const Case& c : cases) {
        if (shown) shown->SetActive(false);
        shown = GameObject::Create("Case", canvas);
        shown->AddComponent<engine::RectTransform>()->SetSizeDelta({140, 80});
        AddImageUnder(shown, "plain_under", 140, 80);
        AddImageUnder(shown, c.sprite, 100, 60)->SetColor(c.tint);
        Render();
        ExpectNear(At(width / 2, height / 2), c.middle, c.what);
        if (!c.sprite.empty()) {
            EXPECT_NEAR(At(width / 2 - 49, height / 2).b, c.tint.a < 1 ? 128 : 0, 2) << c.what << ": its frame";
        }
    }
}

TEST_F(GlSprites, AFrameWithoutItsMiddleShowsWhatIsUnderIt)
{
    WriteSprite(
        "hollow", 32, 32, [](int x, int y) { return (x < 4 || y < 4 || x >= 28 || y >= 28) ? kRed : kWhite; }, 8);
    WriteSprite("hollow_under", 4, 4, [](int, int) { return kBlue; });
    AddImage("hollow_under", 140, 80);
    AddImage("hollow", 100, 60)->SetFillCenter(false);
    Render();
    ExpectNear(At(width / 2, height / 2), kBlue, "the middle is left out");
    ExpectNear(At(width / 2 - 49, height / 2), kRed, "the frame at the left edge");
    ExpectNear(At(width / 2, height / 2 - 29), kRed, "the frame at the top");
}

// Layers under a later opaque panel are drawn only around it (a software rasteriser
// pays for every pixel it is given): the picture is the same, translucent or not, to
// the panel's edge and right outside it, and what comes after the panel is on top.
TEST_F(GlSprites, ALayerUnderALaterOpaquePanelShowsAroundItAndNotThrough)
{
    const Rgb kGreen{0, 255, 0};
    for (const float alpha : {1.0f, 0.5f}) {
        ResetEngine();
        canvas = nullptr;
        AddImage("", 160, 100)->SetColor(Color(1, 0, 0, alpha));
        AddImage("", 100, 60)->SetColor(Color(0, 1, 0, 1));
        AddImage("", 20, 20)->SetColor(Color(0, 0, 1, 1));
        Render();
        const std::string what = "under a layer of alpha " + std::to_string(alpha);
        const int cx = width / 2, cy = height / 2;
        const Rgb under{alpha < 1 ? 128 : 255, 0, 0};
        ExpectNear(At(cx, cy), kBlue, what + ": over the panel");
        ExpectNear(At(cx - 30, cy), kGreen, what + ": the panel");
        ExpectNear(At(cx - 49, cy), kGreen, what + ": the panel at its left edge");
        ExpectNear(At(cx, cy - 29), kGreen, what + ": the panel at its top edge");
        ExpectNear(At(cx - 51, cy), under, what + ": right outside the panel");
        ExpectNear(At(cx, cy + 31), under, what + ": right below the panel");
        ExpectNear(At(cx - 79, cy - 49), under, what + ": the layer's corner");
        ExpectNear(At(cx, cy - 52), {0, 0, 0}, what + ": outside everything");
    }
}

// A template's picture is loaded in the frames after the template is built: shown
// later, it is drawn even though its file is gone by then.
TEST_F(GlSprites, ATemplatesPicturesAreLoadedBeforeItIsShown)
{
    WriteSprite("ahead", 8, 8, [](int, int) { return kRed; });
    engine::Resources::RegisterTemplate("Test/Ahead", [this](GameObject* root) {
        engine::RectTransform::Of(root)->SetSizeDelta({100, 100});
        AddImageUnder(root, "ahead", 80, 80);
    });
    ASSERT_NE(engine::Resources::Load("Test/Ahead"), nullptr);
    AddImage("", 10, 10);
    const int templates = engine::Resources::BuiltTemplates()->ChildCount();
    for (int i = 0; i < templates + 3; ++i) Render();
    std::filesystem::remove(folder / "ahead.png");
    engine::Instantiate(*engine::Resources::Load("Test/Ahead"), canvas)->SetActive(true);
    Render();
    ExpectNear(At(width / 2, height / 2), kRed, "the picture was loaded ahead");
}

}  // namespace
