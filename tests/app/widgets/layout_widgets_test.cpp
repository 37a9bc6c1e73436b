/*
 * Exercises UI widgets in a test scene: a pager, a scrolling label, a sprite animation, a
 * background adjuster and picture lookups. The tests build the hierarchy in code, let time pass
 * with Frames or Play or send touches with Down, Move and Up, then read positions, active flags
 * and sprite names. The Pager and Marquee fixtures hold the longer setups, where order counts:
 * pages are added before OnAddItems is called, and the labels exist before the MarqueeText
 * component does. Several widgets also publish themselves through a static pointer, which the
 * tests compare with the component just added.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/framework_fixture.h"
#include "app/widgets/bg_ajust.h"
#include "app/widgets/frame_image.h"
#include "app/widgets/lang_flag.h"
#include "app/widgets/marquee_text.h"
#include "app/widgets/res_helper.h"
#include "app/widgets/view_pager.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

using engine::GameObject;
using engine::Sprite;

namespace {

class LayoutWidgets : public apptest::FrameworkTest {};

// ---- ViewPager ----

class Pager : public LayoutWidgets {
protected:
    void SetUp() override
    {
        LayoutWidgets::SetUp();
        // A 500-wide pager across the middle of the screen, with three pages not yet attached.
        engine::Image* frame = AddImage(nullptr, "Pager", {360, 640}, {500, 400});
        pager = frame->gameObject()->AddComponent<ViewPager>();
        for (int i = 0; i < 3; ++i) {
            // The page is created without a parent and switched off below. Attaching it and
            // showing the right one is left to the pager, which the first test checks.
            GameObject* page = GameObject::Create("Page" + std::to_string(i));
            engine::RectTransform::Of(page)->SetSizeDelta({500, 400});
            page->AddComponent<engine::Image>();
            page->SetActive(false);
            pages.push_back(page->AddComponent<ViewPagerItem>());
            pager->AddItem(pages.back());
        }
        Frames(1);
        // The layout the tests rely on is expected after this call: pages at x 0, 500 and 1000,
        // with only the first needing to be active.
        pager->OnAddItems(nullptr);
    }
    // The position is relative to the page's parent, so 0 means the page fills the pager and a
    // multiple of 500 means it is that many pages away.
    float X(int i) const { return pages[static_cast<size_t>(i)]->transform()->LocalPosition().x; }

    ViewPager* pager = nullptr;
    std::vector<ViewPagerItem*> pages;
};

TEST_F(Pager, AddedPagesSitOnePagerWidthApartAndTheFirstIsShown)
{
    EXPECT_EQ(pages[1]->gameObject()->parent(), pager->gameObject());
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 500);
    EXPECT_FLOAT_EQ(X(2), 1000);
    EXPECT_TRUE(pages[0]->gameObject()->activeSelf());
    EXPECT_FALSE(pages[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pager->GetContentWidth(), 1500);
}

TEST_F(Pager, AnIndexPastTheEndSelectsTheLastPage)
{
    // Index 7 is held to the last page, 2. Page i then sits at (i - 2) * 500, which gives -1000,
    // -500 and 0. Without the smooth flag the pages are in place as soon as the call returns.
    pager->SetCurrItem(7, false);
    EXPECT_EQ(pager->CurrIndex(), 2);
    EXPECT_FLOAT_EQ(X(0), -1000);
    EXPECT_FLOAT_EQ(X(1), -500);
    EXPECT_FLOAT_EQ(X(2), 0);
    EXPECT_TRUE(pages[2]->gameObject()->activeSelf());

    pager->SetCurrItem(-4, false);
    EXPECT_EQ(pager->CurrIndex(), 0);
    EXPECT_FLOAT_EQ(X(0), 0);
}

TEST_F(Pager, ASmoothChangeSlidesInHalfASecondAndATouchCompletesIt)
{
    pager->SetCurrItem(1, true);
    // A tenth of a second is well inside the half-second slide, so page 1 must be somewhere
    // between its start at 500 and its target at 0.
    Play(0.1f);
    EXPECT_GT(X(1), 0);
    EXPECT_LT(X(1), 500);
    // The press alone ends the slide: both pages are at their final places before the finger moves
    // or lifts.
    Down(360, 640);
    EXPECT_FLOAT_EQ(X(0), -500);
    EXPECT_FLOAT_EQ(X(1), 0);
    Move(100, 640);  // dragging does not move the pages
    Up(100, 640);
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_EQ(pager->CurrIndex(), 1);
}

// ---- MarqueeText ----

class Marquee : public LayoutWidgets {
protected:
    // A 300 x 50 frame whose container holds the two labels.
    MarqueeText* MakeMarquee()
    {
        GameObject* frame = GameObject::Create("Marquee", canvasObject);
        engine::RectTransform::Of(frame)->SetSizeDelta({300, 50});
        GameObject* container = GameObject::Create("Container", frame);
        engine::RectTransform::Of(container)->SetSizeDelta({300, 50});
        for (int i = 0; i < 2; ++i) {
            auto* text = GameObject::Create("Text" + std::to_string(i), container)->AddComponent<engine::Text>();
            text->SetFontSize(24);
            // Overflow keeps the text on one line, so the label's width can exceed the 300 of the
            // frame. The scrolling tests depend on that.
            text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        }
        // The component is added last, when the container and both labels are already below the
        // frame for it to find.
        return frame->AddComponent<MarqueeText>();
    }
    static float ContainerX(const MarqueeText* m) { return m->Container()->transform()->LocalPosition().x; }
    static float LabelX(const MarqueeText* m, int i) { return m->Label(i)->transform()->LocalPosition().x; }
};

TEST_F(Marquee, AFittingTextSitsCentredAndNeverMoves)
{
    MarqueeText* marquee = MakeMarquee();
    marquee->SetText("Hi");
    const float w = marquee->Label(0)->rectTransform()->width();
    ASSERT_GT(w, 0);
    EXPECT_FALSE(marquee->IsScrolling());
    EXPECT_FALSE(marquee->Label(1)->gameObject()->activeSelf());
    // The frame is 300 wide and measured from its centre, so its left edge is at -150. The
    // container rests 5 to the right of that, at -145.
    EXPECT_FLOAT_EQ(ContainerX(marquee), -150 + 5);
    // The label is centred by its offset inside the container: a text 40 wide would sit at (300 -
    // 40) / 2 = 130.
    EXPECT_FLOAT_EQ(LabelX(marquee, 0), (300 - w) * 0.5f);
    // Two seconds is far longer than the half-second wait before scrolling, so a text that was
    // going to move would have moved by now.
    Play(2);
    EXPECT_FLOAT_EQ(ContainerX(marquee), -145);
}

TEST_F(Marquee, ATextWiderThanTheFrameStartsScrollingHalfASecondAfterItIsSet)
{
    MarqueeText* marquee = MakeMarquee();
    Frames(1);
    marquee->SetText("A headline far too long to fit in this little frame");
    const float w = marquee->Label(0)->rectTransform()->width();
    ASSERT_GT(w, 300);
    EXPECT_TRUE(marquee->IsScrolling());
    EXPECT_TRUE(marquee->Label(1)->gameObject()->activeSelf());
    // The gap is half the frame, 150. For a text 600 wide the second copy would start at 750.
    EXPECT_FLOAT_EQ(LabelX(marquee, 1), (300 - 150) + w);  // one gap and one text width behind

    // Still inside the half-second wait, so the container must be at its resting place.
    Play(0.45f);
    EXPECT_FLOAT_EQ(ContainerX(marquee), -145);
    Play(0.2f);
    EXPECT_LT(ContainerX(marquee), -145);
    // After 0.65 s in total, about 0.15 s has gone into scrolling. Seven steps of 0.8 make 5.6, so
    // the container should be near -150.6; the tolerance of two steps allows for frames and
    // physics steps not lining up.
    EXPECT_NEAR(ContainerX(marquee), -145 - 0.8f * 7, 0.8f * 2);  // 0.8 per physics step
}

TEST_F(Marquee, TheTwoCopiesKeepTheFrameFilledAsTheyChaseEachOther)
{
    MarqueeText* marquee = MakeMarquee();
    marquee->SetText("Another headline that is much wider than its frame");
    const float w = marquee->Label(0)->rectTransform()->width();
    for (int second = 0; second < 30; ++second) {
        Play(1);
        bool visible = false;
        for (int i = 0; i < 2; ++i) {
            const float left = ContainerX(marquee) + LabelX(marquee, i);
            // A copy is in view when its left edge is before 150 and its right edge is past -150.
            // A 600-wide copy at -700 ends at -100 and still counts. One copy in view is enough,
            // and the check is made once a second.
            visible = visible || (left < 150 && left + w > -150);
        }
        EXPECT_TRUE(visible) << "after " << second + 1 << " s";
    }
}

// ---- FrameImage ----

TEST_F(LayoutWidgets, AFourFrameAnimationAtFiveFramesASecondShowsEachFrameThenStopsHidden)
{
    GameObject* go = GameObject::Create("Sparkle", canvasObject);
    auto* image = go->AddComponent<engine::Image>();
    // The object stays off while the frames and AutoPlay are filled in, so that switching it on
    // starts a fully configured animation.
    go->SetActive(false);
    auto* anim = go->AddComponent<FrameImage>();
    for (int i = 0; i < 4; ++i) anim->SpriteFrames.push_back({"Fx/spark" + std::to_string(i), {10.0f + i, 20.0f + i}});
    anim->AutoPlay = true;
    go->SetActive(true);

    std::vector<std::string> shown;
    std::vector<float> times;
    std::string last;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        // Only a change of sprite is recorded, so shown lists the order of the pictures and times
        // holds the moment each one appeared.
        if (image->sprite().name != last) {
            last = image->sprite().name;
            shown.push_back(last);
            times.push_back(engine::Time::time());
        }
    }
    // Four frames give five entries because the picture goes back to the first one when the
    // animation ends. That also explains the final size of 10 by 20, which belongs to frame 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"Fx/spark0", "Fx/spark1", "Fx/spark2", "Fx/spark3", "Fx/spark0"}));
    // Five frames a second means 0.2 s between changes. The loop starts at 2, so the interval
    // between the first two pictures is not measured.
    for (size_t i = 2; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2f, 0.04f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(anim->CurrentFrame(), 0);
    EXPECT_EQ(image->rectTransform()->sizeDelta(), engine::Vector2(10, 20));
}

TEST_F(LayoutWidgets, ALoopingAnimationBackwardsWrapsToTheLastFrame)
{
    GameObject* go = GameObject::Create("Loop", canvasObject);
    auto* image = go->AddComponent<engine::Image>();
    auto* anim = go->AddComponent<FrameImage>();
    anim->SpriteFrames = {{"a", {1, 1}}, {"b", {1, 1}}, {"c", {1, 1}}};
    anim->Loop = true;
    anim->AutoHide = false;
    Frames(1);
    EXPECT_TRUE(go->activeSelf());
    anim->PlayReverse();
    // By 0.25 s the animation has taken one step back from index 0, and with Loop set that step
    // wraps to index 2, the sprite "c".
    Play(0.25f);
    EXPECT_EQ(image->sprite().name, "c");
    EXPECT_EQ(anim->CurrentFrame(), 2);
}

// ---- BGAjust ----

TEST_F(LayoutWidgets, TheBackgroundAdjusterKnowsTheStandardRatioAndTurnsForTheBanker)
{
    GameObject* go = GameObject::Create("Room", canvasObject);
    // The BG and RoomTypeMark children are made before the adjuster is added; the checks below see
    // it hide the mark and turn the background.
    GameObject* bg = GameObject::Create("BG", go);
    bg->AddComponent<engine::Image>();
    GameObject* mark = GameObject::Create("RoomTypeMark", go);
    auto* adjust = go->AddComponent<BGAjust>();
    EXPECT_EQ(BGAjust::Self, adjust);
    Frames(1);
    EXPECT_TRUE(adjust->IsNormalScreenRatio());
    EXPECT_FALSE(mark->activeSelf());
    adjust->SetBankerView(true);
    EXPECT_NEAR(bg->transform()->LocalEulerAngles().z, 180, 1e-3f);
    adjust->SetTryMark(true);
    EXPECT_TRUE(mark->activeSelf());

    // 1080 / 2400 is 0.45, away from the standard 9 / 16 = 0.5625. The size is changed before a
    // new adjuster is added, and that one is asked.
    engine::Screen::SetSize(1080, 2400);
    auto* tall = GameObject::Create("Tall", canvasObject)->AddComponent<BGAjust>();
    EXPECT_FALSE(tall->IsNormalScreenRatio());
    EXPECT_TRUE(Approximately(0.5625f, 9.0f / 16.0f));
    // A difference of 0.0001 is already too much for Approximately.
    EXPECT_FALSE(Approximately(0.5625f, 0.5626f));
}

// ---- LangFlag and the picture registries ----

TEST_F(LayoutWidgets, LanguageFlagsMatchTheirNamesExactly)
{
    auto* flags = GameObject::Create("Flags")->AddComponent<LangFlag>();
    flags->English = {"Flags/en", {32, 24}};
    flags->ChineseTaiwan = {"Flags/tw", {32, 24}};
    flags->Bulgariaa = {"Flags/bg", {32, 24}};
    flags->Empty = {"Flags/none", {32, 24}};
    EXPECT_EQ(LangFlag::Instance, flags);
    struct Case {
        const char* name;
        const char* picture;
    };
    // The match is on the whole name and its case. Taiwan is found by "Chinese (Taiwan)" and not
    // by the field's own name, and "Bulgariaa" only with its double a. A name that does not match
    // gets the Empty picture.
    const Case cases[] = {
        {"English", "Flags/en"},
        {"english", "Flags/none"},
        {"ENGLISH", "Flags/none"},
        {"Chinese (Taiwan)", "Flags/tw"},
        {"ChineseTaiwan", "Flags/none"},
        {"Bulgariaa", "Flags/bg"},
        {"Bulgaria", "Flags/none"},
        {"", "Flags/none"},
    };
    for (const Case& c : cases) EXPECT_EQ(flags->GetSprite(c.name).name, c.picture) << c.name;
}

TEST_F(LayoutWidgets, VipPicturesCountFromOneAndStopAtTheLast)
{
    auto* res = GameObject::Create("ResHelperApp")->AddComponent<ResHelperApp>();
    for (int i = 1; i <= 10; ++i) res->vip.push_back({"Vip/vip" + std::to_string(i), {40, 40}});
    EXPECT_EQ(ResHelperApp::Instance, res);
    // Levels count from one, so level 1 is the first list entry. Zero and below give an empty
    // sprite, while 99 is held to the tenth.
    EXPECT_TRUE(res->GetVip(0).IsEmpty());
    EXPECT_TRUE(res->GetVip(-5).IsEmpty());
    EXPECT_EQ(res->GetVip(1).name, "Vip/vip1");
    EXPECT_EQ(res->GetVip(10).name, "Vip/vip10");
    EXPECT_EQ(res->GetVip(99).name, "Vip/vip10");

    // The first entry is an empty sprite, which the search must pass over. "coin" matches the part
    // after the folder, and matches it whole, so "Icons/coin2" is not taken.
    res->texture = {{}, {"Icons/coin", {8, 8}}, {"Icons/coin2", {8, 8}}};
    EXPECT_EQ(res->GetTexture("coin").name, "Icons/coin");
    EXPECT_TRUE(res->GetTexture("gem").IsEmpty());
    res->sexMan = {"Sex/man", {8, 8}};
    res->sexGirl = {"Sex/girl", {8, 8}};
    EXPECT_EQ(res->GetSexIco(false).name, "Sex/girl");
}

TEST_F(LayoutWidgets, MinimumChipsFallBackToTheThirdEntry)
{
    auto* res = GameObject::Create("ResHelperGame")->AddComponent<ResHelperGame>();
    for (int i = 1; i <= 5; ++i) res->minChip.push_back({"Chips/chip" + std::to_string(i), {40, 40}});
    EXPECT_EQ(res->GetMinChip(1).name, "Chips/chip1");
    EXPECT_EQ(res->GetMinChip(5).name, "Chips/chip5");
    // Both ends behave alike here, unlike GetVip: 0 and 6 lie outside the five entries, and both
    // give the third chip.
    EXPECT_EQ(res->GetMinChip(0).name, "Chips/chip3");
    EXPECT_EQ(res->GetMinChip(6).name, "Chips/chip3");
}

}  // namespace
