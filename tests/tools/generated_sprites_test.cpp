// The interface's pictures as the build drew them into the asset folder:
// every sprite of the tool's table is there at its size with something drawn
// in it, the stretchable ones carry their border, the tinted ones are white,
// and every picture the HUD and the dialogs name is one of them.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/toggle_image.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/ui/image.h"
#include "game/resources/res_zorbel.h"
#include "game/scene/layouts/dialog_layouts.h"
#include "game/scene/layouts/hud_layout.h"
#include "sprites.h"
#include "support/engine_fixture.h"

namespace {

std::string AssetFolder()
{
    // The environment variable wins; without it the path is relative to the working directory, so
    // the tests must then start from the folder that holds assets.
    const char* folder = std::getenv("ZORBEL_ASSETS");
    return folder ? folder : "assets";
}

// One decoded PNG, four bytes per pixel. Check loaded before trusting the rest. Pixels() comes
// from the buffer's length, not from width times height, so loops bounded by it stay inside rgba;
// Alpha() itself checks no bounds.
struct Picture {
    bool loaded = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Alpha is the fourth byte of a pixel: pixel 2 reads rgba[11].
    int Alpha(size_t i) const { return rgba[i * 4 + 3]; }
    size_t Pixels() const { return rgba.size() / 4; }
};

Picture Load(const std::string& name)
{
    Picture p;
    p.loaded = engine::ReadPng(AssetFolder() + "/" + name + ".png", p.width, p.height, p.rgba);
    return p;
}

std::set<std::string> TableNames()
{
    std::set<std::string> names;
    for (const spritegen::SpriteSpec& s : spritegen::GameSprites()) names.insert(s.name);
    return names;
}

// Each TEST_P below runs once for every sprite in the table, so a new table entry is tested
// without any change here.
class GeneratedSprite : public ::testing::TestWithParam<spritegen::SpriteSpec> {};

TEST_P(GeneratedSprite, IsInTheAssetFolderAtItsSizeWithAShapeDrawn)
{
    const spritegen::SpriteSpec& sprite = GetParam();
    const Picture p = Load(sprite.name);
    // Stops here on a failed load, since sizes and pixel counts would mean nothing.
    ASSERT_TRUE(p.loaded) << sprite.name << ".png is missing or unreadable";
    EXPECT_EQ(p.width, sprite.width);
    EXPECT_EQ(p.height, sprite.height);
    // Each pixel lands in exactly one group: alpha 250 to 255 is solid, 0 is clear, 1 to 249 is
    // edge. A 64 x 64 picture has 4096 pixels and 4096 / 20 is 204, so at least 205 must be solid
    // or edge.
    size_t solid = 0, clear = 0, edge = 0;
    for (size_t i = 0; i < p.Pixels(); ++i) {
        const int a = p.Alpha(i);
        if (a >= 250) ++solid;
        if (a == 0) ++clear;
        if (a > 0 && a < 250) ++edge;
    }
    // A shape, not a filled rectangle nor nothing, with soft (anti-aliased) edges.
    EXPECT_GT(solid + edge, p.Pixels() / 20) << "almost nothing drawn";
    EXPECT_GT(clear, 0u) << "no clear pixels around the shape";
    EXPECT_GT(edge, 0u) << "hard edges";
}

TEST_P(GeneratedSprite, CarriesItsNineSliceBorderWhenItHasOne)
{
    const spritegen::SpriteSpec& sprite = GetParam();
    std::ifstream in(AssetFolder() + "/" + sprite.name + ".border");
    // A border of 0 means no side file at all: even an empty one opens as good and fails the test.
    if (sprite.border == 0) {
        EXPECT_FALSE(in.good()) << "a border file for a picture that stretches whole";
        return;
    }
    int border = 0;
    // Fails both when the file is missing and when it doesn't start with a number.
    ASSERT_TRUE(in >> border);
    EXPECT_EQ(border, sprite.border);
    // Opposite borders must fit side by side: a picture whose shorter side is 48 can have a border
    // of 24 at most.
    EXPECT_LE(border * 2, std::min(sprite.width, sprite.height));
}

// The sprite's name becomes part of the test's name, so GoogleTest needs names that are unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, GeneratedSprite, ::testing::ValuesIn(spritegen::GameSprites()),
    [](const ::testing::TestParamInfo<spritegen::SpriteSpec>& testCase) { return testCase.param.name; });

// The pictures the layouts tint: white where they are solid, so the tint shows true.
TEST(GeneratedSprites, TintedPicturesAreWhiteWhereTheyAreSolid)
{
    // This list is kept by hand: a newly tinted picture is checked only once it is added here.
    for (const char* name : {"circle", "rounded", "pill", "panel", "cell", "ring", "flash", "gear", "play", "film",
             "lock", "check", "close", "music", "sound", "vibration", "warning"}) {
        const Picture p = Load(name);
        ASSERT_TRUE(p.loaded) << name;
        size_t solid = 0, white = 0;
        for (size_t i = 0; i < p.Pixels(); ++i) {
            if (p.Alpha(i) < 250) continue;
            ++solid;
            const uint8_t* c = &p.rgba[i * 4];
            const int lo = std::min({c[0], c[1], c[2]}), hi = std::max({c[0], c[1], c[2]});
            // White means bright and nearly grey. (200, 205, 208) counts, with a spread of 8;
            // (255, 255, 240) doesn't, with a spread of 15.
            if (lo >= 190 && hi - lo <= 8) ++white;
        }
        // More than 80% must be white: of 1000 solid pixels, at least 801. A picture with no solid
        // pixels fails too, as 0 is not greater than 0.
        EXPECT_GT(white * 10, solid * 8) << name << ": " << white << " of " << solid << " solid pixels are white";
    }
}

// Gold, its darker edge included: red over green over blue, well apart.
TEST(GeneratedSprites, CoinAndKeyAreGold)
{
    for (const char* name : {"icon_coin", "icon_key"}) {
        const Picture p = Load(name);
        ASSERT_TRUE(p.loaded) << name;
        size_t gold = 0, solid = 0;
        for (size_t i = 0; i < p.Pixels(); ++i) {
            if (p.Alpha(i) < 250) continue;
            ++solid;
            const uint8_t* c = &p.rgba[i * 4];
            // (240, 190, 60) passes because 60 + 40 is below 190; the paler (200, 200, 170) fails
            // because 210 is not. The sum is done in int, so a high blue can't wrap round.
            if (c[0] > 150 && c[1] <= c[0] && c[2] + 40 < c[1]) ++gold;
        }
        EXPECT_GT(gold * 10, solid * 7) << name << ": " << gold << " of " << solid << " solid pixels are gold";
    }
}

// Every sprite name found on the HUD and in the dialog layouts (switch pictures included).
class InterfacePictures : public testsupport::EngineTest {
protected:
    std::set<std::string> NamedByTheLayouts()
    {
        engine::GameObject* screen = engine::GameObject::Create("Screen");
        screen->SetActive(false);
        Zorbel::BuildHud(screen);
        auto* res = screen->AddComponent<Zorbel::ResZorbel>();
        Zorbel::RegisterDialogLayouts(res);
        std::set<std::string> names;
        auto collect = [&names](const engine::GameObject* root) {
            // Images without a sprite are skipped, as they name no picture.
            for (const engine::Image* image : root->GetComponentsInChildren<engine::Image>(true))
                if (!image->sprite().IsEmpty()) names.insert(image->sprite().name);
            // Both pictures of a switch are added, whichever one it shows at the moment.
            for (const ToggleImage* toggle : root->GetComponentsInChildren<ToggleImage>(true)) {
                names.insert(toggle->open.name);
                names.insert(toggle->close.name);
            }
        };
        collect(screen);
        for (const char* path : {Zorbel::DialogLayoutPaths::Win, Zorbel::DialogLayoutPaths::Gift,
                 Zorbel::DialogLayoutPaths::Actors, Zorbel::DialogLayoutPaths::Lucky, Zorbel::DialogLayoutPaths::Revive,
                 Zorbel::DialogLayoutPaths::Over, Zorbel::DialogLayoutPaths::Setting}) {
            engine::GameObject* layout = engine::Resources::Load(path);
            // ASSERT_NE can't be used in a function that returns a value, so a layout that fails
            // to load is reported and skipped, and the others are still collected.
            EXPECT_NE(layout, nullptr) << path;
            if (layout) collect(layout);
        }
        return names;
    }
};

TEST_F(InterfacePictures, EveryPictureTheHudAndTheDialogsNameIsDrawnByTheBuild)
{
    const std::set<std::string> drawn = TableNames();
    const std::set<std::string> named = NamedByTheLayouts();
    // Guards the loop below, which would pass without checking anything if the set came back
    // empty.
    EXPECT_GT(named.size(), 20u);
    for (const std::string& name : named) EXPECT_TRUE(drawn.count(name)) << "\"" << name << "\" is not drawn";
}

}  // namespace

namespace spritegen {
// Test names and messages show the sprite's name.
void PrintTo(const SpriteSpec& sprite, std::ostream* out) { *out << sprite.name; }
}  // namespace spritegen
