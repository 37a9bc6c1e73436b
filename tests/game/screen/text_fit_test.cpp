// Every label of the game's layouts holds the longest text the game can put in
// it: measured with the real font headless, each line within the label's
// width, all lines within its height, and no more lines than the box means to
// show. The table lists the texts that change while playing, at their longest
// (coin balances near the integer limit, the longest captions).
#include <climits>
#include <gtest/gtest.h>
#include <sstream>
#include <string_view>

#include "app/toast.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_layouts.h"
#include "game_screen_fixture.h"

namespace balltest {
namespace {

using Paths = Zorbel::DialogLayoutPaths;

const std::string kMaxCoins = std::to_string(INT_MAX);

// A name path below a root object, inactive objects included.
engine::GameObject* Below(engine::GameObject* root, std::string_view path)
{
    while (root && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        engine::GameObject* found = nullptr;
        std::vector<engine::GameObject*> queue{root};
        for (size_t i = 0; i < queue.size() && !found; ++i)
            for (int c = 0; c < queue[i]->transform()->ChildCount(); ++c) {
                engine::GameObject* child = queue[i]->GetChild(c);
                if (child->name() == name) {
                    found = child;
                    break;
                }
                queue.push_back(child);
            }
        root = found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return root;
}

engine::GameObject* SceneRoot(std::string_view name)
{
    for (const auto& root : engine::Scene::Current().Roots())
        if (root->name() == name) return root.get();
    return nullptr;
}

constexpr float kSmallestReadable = 16;  // canvas units: about 2 mm on a phone

// Empty when the label's text, at the size it is drawn, fits its box in no more
// than maxLines lines with no word broken, at a readable size.
std::string Misfit(const engine::Text& text, int maxLines)
{
    const auto* rt = text.gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return "no rectangle";
    const engine::Rect box = rt->rect();
    const engine::Font& font = text.font();
    const float size = text.drawnFontSize();
    const float wrap = text.horizontalOverflow() == engine::HorizontalWrapMode::Wrap ? box.width : 0;
    const auto lines = font.BreakLines(text.text(), size, wrap);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const float height = static_cast<float>(lines.size()) * font.LineHeight(size) * text.lineSpacing();
    std::ostringstream why;
    if (widest > box.width + 0.5f) why << "width " << widest << " > " << box.width << "; ";
    if (height > box.height + 0.5f) why << "height " << height << " > " << box.height << "; ";
    if (static_cast<int>(lines.size()) > maxLines) why << lines.size() << " lines > " << maxLines << "; ";
    if (!text.FitsAt(size)) why << "a word is broken; ";
    if (size < kSmallestReadable) why << "drawn at " << size << "; ";
    return why.str();
}

class TextFitTest : public GameScreenTest {};

struct TextCase {
    const char* root;  // a template's path, or the name of an object at the top of the scene
    const char* label;  // the label's object, by names below the root
    std::string text;
    int maxLines;
};

TEST_F(TextFitTest, EveryChangingTextFitsItsBoxAtItsLongest)
{
    StartGame();
    const std::vector<TextCase> cases = {
        // The play screen.
        {"Canvas", "coin/label", kMaxCoins, 1},
        {"Canvas", "scoreText", kMaxCoins, 1},
        {"Canvas", "currentLevelText", "9999", 1},
        {"Canvas", "nextLevelText", "9999", 1},
        {"AdvertCanvas", "AdvertPanel/caption", "Your reward comes when the countdown ends", 2},
        {"AdvertCanvas", "AdvertPanel/countdown", "30", 1},
        // The dialogs.
        {Paths::Over, "coinTip/label", "+1 coin for a strong run", 1},
        {Paths::Over, "bestScoreText", kMaxCoins, 1},
        {Paths::Over, "resultScoreText", kMaxCoins, 1},
        {Paths::Win, "levelText", "Level  9999", 1},
        {Paths::Win, "coin/label", kMaxCoins, 1},
        {Paths::Win, "deltaCoin/label", "+15", 1},
        {Paths::Win, "keyCurr/percent", "100%", 1},
        {Paths::Gift, "coin/label", kMaxCoins, 1},
        {Paths::Actors, "coin/label", kMaxCoins, 1},
        {Paths::Lucky, "coin/label", kMaxCoins, 1},
        {Paths::Revive, "timerLabel", "10", 1},
        // Toasts.
        {ToastUtil::kTemplate, "Label", "Coin less, Need 100 coins!", 1},
        {ToastUtil::kTemplate, "Label", "Screenshot saved", 1},
    };
    for (const TextCase& c : cases) {
        const bool isTemplate = std::string_view(c.root).find('/') != std::string_view::npos;
        engine::GameObject* root = isTemplate ? engine::Resources::Load(c.root) : SceneRoot(c.root);
        ASSERT_NE(root, nullptr) << c.root;
        engine::GameObject* object = Below(root, c.label);
        ASSERT_NE(object, nullptr) << c.root << " " << c.label;
        auto* text = object->GetComponentInChildren<engine::Text>(true);
        ASSERT_NE(text, nullptr) << c.root << " " << c.label;
        text->SetText(c.text);
        EXPECT_EQ(Misfit(*text, c.maxLines), "") << c.root << " " << c.label << ": \"" << c.text << "\"";
    }
}

// Labels whose text is fixed by the layout: every one of every dialog fits as laid out.
TEST_F(TextFitTest, EveryFixedLabelOfEveryDialogFits)
{
    StartGame();
    for (const char* path :
        {Paths::Win, Paths::Gift, Paths::Actors, Paths::Lucky, Paths::Revive, Paths::Over, Paths::Setting}) {
        engine::GameObject* root = engine::Resources::Load(path);
        ASSERT_NE(root, nullptr) << path;
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true))
            EXPECT_EQ(Misfit(*text, 2), "")
                << path << " " << text->gameObject()->name() << ": \"" << text->text() << "\"";
    }
}

}  // namespace
}  // namespace balltest
