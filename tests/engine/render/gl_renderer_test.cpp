// The renderer drawing a small scene off screen, checked pixel by pixel in
// the saved PNG. Skipped where no GL ES 3.0 context can be made.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_writer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "offscreen_window.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Size of the window that the tests share. Sample points are mostly given relative to it, so they
// follow when it changes.
constexpr int kWidth = testsupport::kWindowWidth;
constexpr int kHeight = testsupport::kWindowHeight;

struct Pixel {
    int r, g, b;
};

class GlRendering : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& shared = testsupport::SharedWindow();
        window = shared.window;
        renderer = shared.renderer;
        // A missing renderer skips the test rather than failing it, with the reason in the
        // message. The test body does not run after a skip in SetUp, so the tests use renderer
        // without checking it.
        if (!renderer) GTEST_SKIP() << "no GL ES 3.0 context here: " << shared.error;
    }

    // Renders and reads the frame back through a PNG file, as a player's screenshot would be.
    void RenderAndRead()
    {
        renderer->Render(window->width(), window->height());
        const std::string path
            = (std::filesystem::temp_directory_path() / ("zorbel_gl_test_" + std::to_string(::getpid()) + ".png"))
                  .string();
        ASSERT_TRUE(renderer->SaveScreenshot(path));
        ASSERT_TRUE(engine::ReadPng(path, width, height, pixels));
        std::filesystem::remove(path);
    }
    // (0, 0) is the top left.
    Pixel At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static engine::Camera* MakeCamera(const Color& clear)
    {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform()->SetPosition({0, 0, -6});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetBackgroundColor(clear);
        return camera;
    }
    // Sun straight above: the top of a box tilted towards the camera catches it, the front does not.
    void SunAboveATiltedBox(const Color& colour)
    {
        MakeCamera(Color::Black())->transform()->SetPosition({0, 0, -4});
        renderer->SetLight({0, -1, 0}, Color(1, 1, 1, 1), Color(0.1f, 0.1f, 0.1f, 1));
        GameObject* object = GameObject::Create("Box");
        object->transform()->SetRotation(engine::EulerDegrees(-30, 0, 0));  // top turned towards the camera
        object->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box({2, 2, 2}), Lit(colour));
    }
    // The renderer is shared by the tests: its own sun again.
    void RestoreTheSun()
    {
        renderer->SetLight({0.3f, -0.8f, 0.5f}, Color(1, 0.97f, 0.92f, 1), Color(0.45f, 0.45f, 0.5f, 1));
    }
    static engine::MaterialPtr Lit(const Color& c)
    {
        auto m = std::make_shared<engine::Material>("Lit", engine::ShaderKind::Lit, c);
        return m;
    }

    // Both are borrowed from the shared window, so the fixture does not delete them.
    engine::SdlWindow* window = nullptr;
    engine::GlRenderer* renderer = nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

TEST_F(GlRendering, TheFirstCameraClearsToItsBackgroundColour)
{
    MakeCamera(Color(0, 0, 1, 1));
    RenderAndRead();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // A channel of 0 or 1 becomes exactly 0 or 255, so this can be compared without a tolerance.
    const Pixel p = At(5, 5);
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 255);
}

TEST_F(GlRendering, AnUnlitBoxInFrontOfTheCameraFillsTheMiddleInItsBlockColour)
{
    MakeCamera(Color::Black());
    auto material = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(0, 1, 0, 1));
    auto* box = GameObject::Create("Box")->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box(), material);
    engine::MaterialPropertyBlock block;
    // The block's colour takes the place of the material's for this renderer alone: the material
    // is green and the box has to come out red.
    block.SetColor("_Color", Color(1, 0, 0, 1));
    box->SetPropertyBlock(block);
    RenderAndRead();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    const Pixel corner = At(2, 2);
    EXPECT_EQ(corner.r, 0);
}

// A red box fills the view; a green panel of the interface covers the middle. The scene
// is not shaded under an opaque panel, and the picture is the same: green inside to its
// edge, red right outside it. A translucent panel shows the scene through.
TEST_F(GlRendering, AnOpaquePanelCoversTheSceneAndTheSceneShowsToItsEdge)
{
    // covers is the number of scene covers the renderer should report for the frame, and middle
    // the colour expected inside the panel.
    struct Case {
        float alpha;
        int covers;
        Pixel middle;
    };
    // At alpha 0.5 green over red gives 255 * 0.5 = 127.5 in each of the two channels, so 128 is
    // checked with a tolerance of 2.
    for (const Case& c : {Case{1, 1, {0, 255, 0}}, Case{0.5f, 0, {128, 128, 0}}}) {
        // Both cases run inside one test, so the scene of the first has to go before the second is
        // built.
        ResetEngine();
        MakeCamera(Color::Black());
        auto red = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(1, 0, 0, 1));
        // 40 units wide at a distance of about 6, the wall reaches past the edges of the view, so
        // red is what shows wherever the panel does not lie.
        GameObject::Create("Wall")->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box({40, 40, 1}), red);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas);
        panel->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 60});
        panel->AddComponent<engine::Image>()->SetColor(Color(0, 1, 0, c.alpha));
        RenderAndRead();
        EXPECT_EQ(renderer->lastFrame().sceneCovers, c.covers) << "alpha " << c.alpha;
        const Pixel middle = At(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(middle.r, c.middle.r, 2) << "alpha " << c.alpha;
        EXPECT_NEAR(middle.g, c.middle.g, 2) << "alpha " << c.alpha;
        // The panel is 80 wide and centred, so its left edge lies 40 pixels from the middle: 39 is
        // just inside, and 42 just outside. A cover cut too large would leave a gap in the red
        // there.
        const Pixel inside = At(kWidth / 2 - 39, kHeight / 2);
        EXPECT_NEAR(inside.g, c.middle.g, 2) << "the panel to its edge";
        const Pixel outside = At(kWidth / 2 - 42, kHeight / 2);
        EXPECT_EQ(outside.r, 255) << "the scene right outside the panel";
        EXPECT_EQ(outside.g, 0);
    }
}

TEST_F(GlRendering, LitFacesTowardsTheSunAreBrighterThanFacesAway)
{
    SunAboveATiltedBox(Color(1, 1, 1, 1));
    RenderAndRead();
    RestoreTheSun();
    const Pixel top = At(kWidth / 2, kHeight / 2 - 60);
    const Pixel front = At(kWidth / 2, kHeight / 2 + 20);
    EXPECT_GT(top.r, 150);
    EXPECT_LT(front.r, top.r);
}

// Frames far over budget: the governor gives up per-pixel lighting and pixels. The
// meshes, lit at their triangles' corners in a smaller target, look as they did.
TEST_F(GlRendering, UnderLoadMeshesLitAtTheirCornersLookAsLitPerPixel)
{
    SunAboveATiltedBox(Color(0.9f, 0.5f, 0.3f, 1));
    RenderAndRead();
    const Pixel spots[] = {At(kWidth / 2, kHeight / 2 - 60), At(kWidth / 2, kHeight / 2 + 20)};

    renderer->SetDynamicResolution(true, 1e-6f);  // every frame is far over this budget
    for (int i = 0; i < 30 && renderer->lastFrame().sceneScale >= 1.0f; ++i) renderer->Render(kWidth, kHeight);
    RenderAndRead();
    const engine::GlRenderer::FrameStats frame = renderer->lastFrame();
    renderer->SetDynamicResolution(false);
    RestoreTheSun();

    EXPECT_FALSE(frame.pixelLighting);
    EXPECT_LT(frame.sceneScale, 1.0f);
    const Pixel lowered[] = {At(kWidth / 2, kHeight / 2 - 60), At(kWidth / 2, kHeight / 2 + 20)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(lowered[i].r, spots[i].r, 6) << "spot " << i;
        EXPECT_NEAR(lowered[i].g, spots[i].g, 6) << "spot " << i;
        EXPECT_NEAR(lowered[i].b, spots[i].b, 6) << "spot " << i;
    }
}

TEST_F(GlRendering, TheBackgroundGradientShowsBehindTheSceneBottomToTop)
{
    MakeCamera(Color::Black());
    GameObject* canvasObject = GameObject::Create("Background");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // A canvas with a negative sorting order is drawn before the scene, so the box can cover it.
    canvas->SetSortingOrder(-1);
    auto* image = GameObject::Create("Gradient", canvasObject)->AddComponent<engine::RawImage>();
    std::vector<Color> rows;
    // Nine rows from red at k = 0 to blue at k = 8, with the even mix at k = 4. Row 0 is the
    // bottom of the texture, which is why red is expected at the foot of the screen.
    for (int k = 0; k < 9; ++k) rows.push_back(engine::Lerp(Color(1, 0, 0, 1), Color(0, 0, 1, 1), k / 8.0f));
    image->SetTexture(engine::UITexture::Create(1, 9, rows, "gradient"));
    auto material = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(0, 1, 0, 1));
    GameObject::Create("Box")->AddComponent<engine::MeshRenderer>(
        engine::MeshBuilders::Box({0.5f, 0.5f, 0.5f}), material);
    RenderAndRead();
    const Pixel bottom = At(2, kHeight - 2);
    const Pixel top = At(2, 1);
    // The samples lie a pixel or two from the edge and the colours may be blended between rows, so
    // the limits leave some room.
    EXPECT_GT(bottom.r, 230);
    EXPECT_LT(bottom.b, 25);
    EXPECT_GT(top.b, 230);
    EXPECT_LT(top.r, 25);
    const Pixel centre = At(kWidth / 2, kHeight / 2);  // the box is drawn over the background
    EXPECT_EQ(centre.g, 255);
}

TEST_F(GlRendering, UiImagesAndTextDrawOverTheScene)
{
    MakeCamera(Color::Black());
    auto material = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(0, 1, 0, 1));
    // Green and large enough to fill the middle, so a white centre proves that the panel was drawn
    // after the scene.
    GameObject::Create("Box")->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box({3, 3, 3}), material);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvasObject);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({40, 40});
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(Color(1, 1, 1, 1));
    GameObject* label = GameObject::Create("Label", canvasObject);
    auto* lrt = label->AddComponent<engine::RectTransform>();
    // Anchored to both ends of the top edge with the pivot at the top: a size of {0, 60} then
    // means the full width and the uppermost 60 pixels, which are the rows scanned below.
    lrt->SetAnchors({0, 1}, {1, 1});
    lrt->SetPivot({0.5f, 1});
    lrt->SetSizeDelta({0, 60});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("88");
    text->SetFontSize(48);
    text->SetColor(Color(1, 1, 0, 1));
    text->SetAlignment(engine::TextAnchor::UpperCenter);
    RenderAndRead();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 255);
    int yellow = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Pixel p = At(x, y);
            // Glyph edges are blended with what lies behind them, so nearly yellow pixels count
            // too. The low blue limit leaves out white ones.
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 50) << "the label's glyphs are drawn";
}

TEST_F(GlRendering, ATowerOfRingsCostsOneCallPerMeshAndMaterial)
{
    // The rings stand from height 0 to 48 * 0.5 = 24, so a camera at 12 looks at the middle of the
    // tower.
    MakeCamera(Color::Black())->transform()->SetPosition({0, 12, -30});
    auto wedge = engine::MeshBuilders::Wedge({0.5f, 1.5f, 0.2f, 0, 22.5f, 4});
    auto breakable = Lit(Color(0.9f, 0.3f, 0.3f, 1));
    auto obstacle = Lit(Color(0.1f, 0.1f, 0.1f, 1));
    for (int ring = 0; ring < 49; ++ring) {
        GameObject* platform = GameObject::Create("Platform");
        platform->transform()->SetPosition({0, ring * 0.5f, 0});
        for (int s = 0; s < 16; ++s) {
            GameObject* part = GameObject::Create("Part", platform);
            part->transform()->SetLocalRotation(engine::EulerDegrees(0, s * 22.5f, 0));
            // s = 0, 5, 10 and 15 take the obstacle material, so each ring has 4 obstacles and 12
            // breakable parts, all with the one wedge mesh.
            auto* r = part->AddComponent<engine::MeshRenderer>(wedge, s % 5 == 0 ? obstacle : breakable);
            if (s % 5 != 0) {
                engine::MaterialPropertyBlock block;
                // Each ring gets its own colour through the block. Such colours must travel with
                // the instance; if they split the batch, the number of calls would grow with the
                // rings.
                block.SetColor("_Color", Color(ring / 49.0f, 0.5f, 0.5f, 1));
                r->SetPropertyBlock(block);
            }
        }
    }
    RenderAndRead();
    EXPECT_EQ(renderer->lastFrame().meshInstances, 49 * 16);
    // One mesh with two materials makes two calls for 49 * 16 = 784 instances.
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r + centre.g + centre.b, 60) << "the tower is in the middle";
}

// Two faces in one plane: which shows depends only on the scene, never on where
// the materials happen to lie in memory (made in either order here), so a
// screenshot of the same moment is the same picture in every run.
TEST_F(GlRendering, CoplanarFacesDrawInTheSameOrderWhereverTheirMaterialsLie)
{
    std::vector<Pixel> seen;
    // Making the materials in either order gives them different places in memory, while the
    // objects below are always added red first. A draw order taken from pointers could differ
    // between the rounds.
    for (const bool redMadeFirst : {true, false}) {
        engine::MaterialPtr red, green;
        if (redMadeFirst) {
            red = std::make_shared<engine::Material>("Red", engine::ShaderKind::Unlit, Color(1, 0, 0, 1));
            green = std::make_shared<engine::Material>("Green", engine::ShaderKind::Unlit, Color(0, 1, 0, 1));
        } else {
            green = std::make_shared<engine::Material>("Green", engine::ShaderKind::Unlit, Color(0, 1, 0, 1));
            red = std::make_shared<engine::Material>("Red", engine::ShaderKind::Unlit, Color(1, 0, 0, 1));
        }
        MakeCamera(Color::Black());
        const auto quad = engine::MeshBuilders::Quad({4, 4});
        GameObject::Create("Red")->AddComponent<engine::MeshRenderer>(quad, red);
        GameObject::Create("Green")->AddComponent<engine::MeshRenderer>(quad, green);
        RenderAndRead();
        seen.push_back(At(kWidth / 2, kHeight / 2));
        // Without this the first round's camera and faces would still be in the scene during the
        // second.
        engine::Scene::Current().Clear();
    }
    ASSERT_EQ(seen.size(), 2u);
    // Which face wins is left open; what counts is that both rounds agree.
    EXPECT_EQ(seen[0].r, seen[1].r);
    EXPECT_EQ(seen[0].g, seen[1].g);
    EXPECT_GT(seen[0].r + seen[0].g, 200) << "one of the faces fills the middle";
}

TEST_F(GlRendering, ALaterCameraDrawsItsLayerOverTheUi)
{
    engine::Camera* main = MakeCamera(Color::Black());
    // The main camera leaves out the Actors layer, so the ball can reach the picture through the
    // preview camera alone.
    main->SetCullingMask(~(1u << engine::Layers::Actors));
    GameObject* previewObject = GameObject::Create("Preview Camera");
    previewObject->transform()->SetPosition({0, 0, -6});
    auto* preview = previewObject->AddComponent<engine::Camera>();
    // At this depth a camera draws after the interface instead of before it.
    preview->SetDepth(engine::GlRenderer::kOverUiDepth);
    // Keeps the colours drawn so far and clears the depth alone, so the dialog stays visible
    // around the ball and nothing drawn earlier can hide it.
    preview->SetClearFlags(engine::CameraClear::DepthOnly);
    preview->SetCullingMask(1u << engine::Layers::Actors);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject::Create("Dialog", canvasObject)->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 1));

    auto flat = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(1, 0, 1, 1));
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(engine::Layers::Actors);
    ball->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Sphere(0.5f), flat);
    GameObject* hidden = GameObject::Create("Tower");
    // Stays on the default layer, so the main camera draws it before the interface and the dialog
    // may cover it.
    hidden->transform()->SetPosition({2, 0, 0});
    hidden->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Box(), flat);

    RenderAndRead();
    const Pixel centre = At(kWidth / 2, kHeight / 2);  // the preview ball, above the white dialog
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 255);
    const Pixel side = At(kWidth / 2 + 50, kHeight / 2);  // the tower box lies under the dialog
    // Ball and tower share a material without green and the background is black, so full green
    // here can come from the white dialog alone.
    EXPECT_EQ(side.g, 255);
}

TEST_F(GlRendering, AnOverlayCanvasCoversTheCamerasOverTheUi)
{
    MakeCamera(Color::Black())->SetCullingMask(~(1u << engine::Layers::Actors));
    GameObject* previewObject = GameObject::Create("Preview Camera");
    previewObject->transform()->SetPosition({0, 0, -6});
    auto* preview = previewObject->AddComponent<engine::Camera>();
    // The preview is set up as in the test before, so the ball would show above the dialog if the
    // overlay were missing.
    preview->SetDepth(engine::GlRenderer::kOverUiDepth);
    preview->SetClearFlags(engine::CameraClear::DepthOnly);
    preview->SetCullingMask(1u << engine::Layers::Actors);
    auto flat = std::make_shared<engine::Material>("Flat", engine::ShaderKind::Unlit, Color(1, 0, 1, 1));
    GameObject* ball = GameObject::Create("Ball");
    ball->SetLayer(engine::Layers::Actors);
    ball->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Sphere(0.5f), flat);

    // A dialog on the interface, and a full-screen panel on an overlay canvas.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject::Create("Dialog", canvasObject)->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 1));
    GameObject* overlayObject = GameObject::Create("Overlay");
    // This sorting order moves the canvas behind the cameras that draw over the interface in the
    // sequence of drawing, so its panel ends up on top of them.
    overlayObject->AddComponent<engine::Canvas>()->SetSortingOrder(engine::Canvas::kOverlaySortingOrder);
    GameObject* panel = GameObject::Create("Panel", overlayObject);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>()->SetColor(Color(0, 0, 1, 1));

    RenderAndRead();
    // The middle is where ball and dialog lie, the corner is where neither does. Blue at both
    // shows that the stretched panel covers the whole screen.
    for (const Pixel p : {At(kWidth / 2, kHeight / 2), At(4, 4)}) {
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.b, 255);
    }
}

TEST_F(GlRendering, ParticlesAreDrawnAsSoftDots)
{
    MakeCamera(Color::Black());
    auto* ps = GameObject::Create("Splash")->AddComponent<engine::ParticleSystem>();
    // The system must not start by itself, so that the one particle from Emit is the only one
    // counted below.
    ps->main.playOnAwake = false;
    // Speeds and sizes are ranges; equal ends leave nothing to chance. With no speed and a point
    // as the shape, the particle sits at the origin, in the middle of the picture.
    ps->main.startSpeed = {0, 0};
    ps->main.startSize = {2, 2};
    // Both ends of the colour range are set, since a different second end would let the colour
    // vary.
    ps->main.startColor = ps->main.startColorMax = Color(1, 1, 1, 1);
    ps->shape.shape = engine::EmitShape::Point;
    ps->Emit(1);
    RenderAndRead();
    EXPECT_EQ(renderer->lastFrame().particles, 1);
    // The dot fades towards its rim, so the middle is tested for being bright, not for full white.
    EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 200);
    EXPECT_EQ(At(2, 2).r, 0);
}

}  // namespace
