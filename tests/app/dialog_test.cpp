/*
 * Checks how a dialog behaves when it is shown, dismissed, shown again and destroyed. The first
 * Show wraps the panel in a root object with its own background and hangs that root in the dialog
 * container of the owning page; later shows reuse the root. A test builds a panel with Dialog(),
 * sets the probe's switches, calls Show and steps time with Play, so it can look at alpha, scale
 * and active state during the animations as well as after them.
 */
#include <gtest/gtest.h>

#include "app/res_util.h"
#include "app/ui_dialog.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/event_system.h"
#include "framework_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A dialog whose switches a test can set, counting its hooks.
class ProbeDialog : public UIDialog {
public:
    int created = 0;
    int shown = 0;
    // These three switches take effect when OnCreate copies them, which happens once, during the
    // first Show. A test has to set them after Dialog() and before that Show; a later change has
    // no effect.
    bool grey = true;
    bool cancelOutside = false;
    bool enterAnimation = true;

    void OnCreate(IDialogMgr* mgr) override
    {
        // The base runs first so that the switches copied below have the last word over anything
        // it sets.
        UIDialog::OnCreate(mgr);
        ++created;
        ShowGrayBG = grey;
        CanceledOnTouchOutside = cancelOutside;
        showAnim = enterAnimation;
    }
    void OnShown() override { ++shown; }
};

class Dialogs : public apptest::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        page = MakeActivity("Game");
        // The page needs one frame to be created and resumed before it can count as the current
        // page for a Show without owner.
        Frames(1);
    }
    // A 400 x 300 panel; shown, it sits in the middle of the screen.
    ProbeDialog* Dialog(const std::string& name)
    {
        GameObject* panel = GameObject::Create(name);
        engine::RectTransform::Of(panel)->SetSizeDelta({400, 300});
        panel->AddComponent<engine::Image>();
        return panel->AddComponent<ProbeDialog>();
    }
    GameObject* Container() const { return page->DlgMgr.Get(); }
    static float GreyAlpha(const UIDialog* dlg) { return dlg->GrayBackground()->color().a; }

    Activity* page = nullptr;
};

TEST_F(Dialogs, AFirstShowWithoutOwnerGoesToTheCurrentPageInsideANewRoot)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    // Off-centre values on purpose: the show must bring x back to 0 but keep the depth of 3.
    dlg->transform()->SetLocalPosition({50, 60, 3});
    dlg->Show();
    ASSERT_TRUE(dlg->Root);
    GameObject* root = dlg->Root.Get();
    EXPECT_EQ(root->name(), "WinDlg");
    EXPECT_EQ(root->parent(), Container());
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0), dlg->gameObject());
    EXPECT_EQ(dlg->transform()->LocalPosition().x, 0);
    EXPECT_EQ(dlg->transform()->LocalPosition().z, 3);
    EXPECT_EQ(dlg->DlgMgr.Get(), page);
    EXPECT_TRUE(dlg->Showing);
    EXPECT_EQ(dlg->created, 1);
    EXPECT_EQ(dlg->shown, 1);
}

TEST_F(Dialogs, ASecondShowReusesTheRootAndRunsOnlyOnShownAgain)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->Show(page);
    const GameObject* root = dlg->Root.Get();
    Play(1);
    dlg->Dismiss();
    // The root stays active until the background has faded out, so the check for an inactive root
    // needs this wait.
    Play(1);
    EXPECT_FALSE(root->activeSelf());
    dlg->Show(page);
    EXPECT_EQ(dlg->Root.Get(), root);
    EXPECT_EQ(Container()->ChildCount(), 1);
    EXPECT_EQ(dlg->created, 1);
    EXPECT_EQ(dlg->shown, 2);
    EXPECT_TRUE(root->activeSelf());
    // The enter animation plays again from 0.6.
    EXPECT_FLOAT_EQ(dlg->transform()->LocalScale().x, 0.6f);
}

// All three axes start at 0.6, but the animation drives x and y alone. They pass 1.05 at about
// 0.15 s and rest at 1 by 0.35 s, while z keeps its starting 0.6.
TEST_F(Dialogs, TheEnterAnimationOvershootsThenSettlesWithTheDepthScaleLeftAt06)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->Show(page);
    EXPECT_EQ(dlg->transform()->LocalScale(), Vector3(0.6f));
    Play(0.15f);
    EXPECT_NEAR(dlg->transform()->LocalScale().x, 1.05f, 0.02f);
    Play(0.2f);
    EXPECT_FLOAT_EQ(dlg->transform()->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(dlg->transform()->LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(dlg->transform()->LocalScale().z, 0.6f);
}

// An inactive target is left as it is: the callback does not run and the scale stays 1 instead of
// dropping to the 0.6 start. The same Transaction plays normally once the target is active, so a
// refused call leaves nothing behind.
TEST_F(Dialogs, TheEnterAnimationOnAnInactiveTargetDoesNothing)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->gameObject()->SetActive(false);
    bool entered = false;
    Transaction enter(dlg, TransactionMode::DialogClassic);
    enter.PlayEnter([&] { entered = true; });
    Play(0.5f);
    EXPECT_FALSE(entered);
    EXPECT_EQ(dlg->transform()->LocalScale(), Vector3(1));

    dlg->gameObject()->SetActive(true);
    enter.PlayEnter([&] { entered = true; });
    Play(0.5f);
    EXPECT_TRUE(entered);
}

TEST_F(Dialogs, TheGreyBackgroundWaitsThenFadesToItsTargetAndFadesOutOnDismiss)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->Show(page);
    EXPECT_EQ(GreyAlpha(dlg), 0);
    // Five frames of 1/60 s, about 0.083 s, still lie within the delay before the fade-in begins.
    Play(0.08f);
    EXPECT_EQ(GreyAlpha(dlg), 0);
    Play(0.4f);
    EXPECT_FLOAT_EQ(GreyAlpha(dlg), 0.6f);

    dlg->Dismiss();
    EXPECT_FALSE(dlg->gameObject()->activeSelf());  // the panel goes at once
    EXPECT_TRUE(dlg->Root->activeSelf());  // the background fades first
    Play(0.1f);
    EXPECT_GT(GreyAlpha(dlg), 0);
    EXPECT_LT(GreyAlpha(dlg), 0.6f);
    Play(0.2f);
    EXPECT_EQ(GreyAlpha(dlg), 0);
    EXPECT_FALSE(dlg->Root->activeSelf());
}

// A dialog over a dialog does not darken the page a second time; alone, it dims as usual.
TEST_F(Dialogs, ADialogShownOverADimmingOneLeavesItsOwnBackgroundClear)
{
    ProbeDialog* lower = Dialog("WinDlg");
    ProbeDialog* upper = Dialog("SkinsDlg");
    lower->Show(page);
    Play(0.4f);
    upper->Show(page);
    Play(0.4f);
    EXPECT_FLOAT_EQ(GreyAlpha(lower), 0.6f);
    EXPECT_EQ(GreyAlpha(upper), 0);
    // Both dialogs go and get time to fade out, so the next show of the upper one finds no other
    // background dimming the page and must reach 0.6 itself.
    upper->Dismiss();
    lower->Dismiss();
    Play(0.4f);
    upper->Show(page);
    Play(0.4f);
    EXPECT_FLOAT_EQ(GreyAlpha(upper), 0.6f);
}

// A Show without a Dismiss in between counts as a full new show: OnShown runs again, the alpha
// drops from 0.6 to 0 and the scale goes back to 0.6.
TEST_F(Dialogs, ShowingAShowingDialogRestartsTheFadeFromTransparent)
{
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->Show(page);
    Play(0.5f);
    ASSERT_FLOAT_EQ(GreyAlpha(dlg), 0.6f);
    dlg->Show(page);
    EXPECT_EQ(GreyAlpha(dlg), 0);
    EXPECT_EQ(dlg->shown, 2);
    EXPECT_FLOAT_EQ(dlg->transform()->LocalScale().x, 0.6f);
}

TEST_F(Dialogs, ADialogShownAgainDuringItsFadeOutStaysOnScreen)
{
    // Without an enter animation nothing else stops the fade-out that is still running.
    ProbeDialog* dlg = Dialog("WinDlg");
    dlg->enterAnimation = false;
    dlg->Show(page);
    Play(0.5f);
    dlg->Dismiss();
    Play(0.05f);
    dlg->Show(page);
    // Half a second outlasts the fade-out, which takes less than 0.3 s. If the old one were still
    // running, it would have switched the root off by now.
    Play(0.5f);
    EXPECT_TRUE(dlg->Showing);
    EXPECT_TRUE(dlg->Root->activeSelf());
    EXPECT_TRUE(dlg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(GreyAlpha(dlg), 0.6f);
}

TEST_F(Dialogs, APressWhileAClosingDialogFadesOutGoesToWhatLiesBeneath)
{
    ProbeDialog* dlg = Dialog("Win");
    dlg->Show(page);
    Play(0.5f);
    engine::EventSystem& events = engine::EventSystem::Current();
    // Gives the object that took the press of pointer 0, or null when there is no pointer data or
    // nothing was pressed.
    auto pressed = [&events] {
        const engine::PointerEventData* data = events.GetPointer(0);
        return data ? data->pointerPress.Get() : nullptr;
    };
    // The panel is 400 x 300 around (360, 640) and so covers y from 490 to 790; a press at y = 100
    // can only meet the backdrop or the page below.
    events.PointerDown({360, 100}, 0);
    EXPECT_EQ(pressed(), dlg->Root.Get());  // open, the backdrop catches it
    events.PointerUp({360, 100}, 0);
    dlg->Dismiss();
    Play(0.05f);  // the backdrop is still fading out
    events.PointerDown({360, 100}, 0);
    EXPECT_NE(pressed(), dlg->Root.Get());
    events.PointerUp({360, 100}, 0);
    // Shown again, it catches touches again.
    dlg->Show(page);
    Play(0.5f);
    events.PointerDown({360, 100}, 0);
    EXPECT_EQ(pressed(), dlg->Root.Get());
    events.PointerUp({360, 100}, 0);
}

TEST_F(Dialogs, WithoutTheGreyBackgroundItStaysTransparentButStillClosesOnATouchOutside)
{
    ProbeDialog* dlg = Dialog("Settings");
    dlg->grey = false;
    dlg->cancelOutside = true;
    dlg->Show(page);
    Play(0.5f);
    EXPECT_EQ(dlg->GrayBackground()->color(), UIDialog::TransparentColor);
    Tap(360, 100);  // above the panel
    EXPECT_FALSE(dlg->Showing);
    // No time is played before this check: with a transparent background there is no fade to wait
    // for, so the root goes inactive at once.
    EXPECT_FALSE(dlg->Root->activeSelf());
}

TEST_F(Dialogs, ATouchOnThePanelNeverReachesTheBackground)
{
    ProbeDialog* dlg = Dialog("Settings");
    dlg->cancelOutside = true;
    dlg->Show(page);
    Play(0.5f);
    // The backdrop fills the area behind the panel too. With cancelOutside on, a touch passed up
    // from the panel to its parent root would close the dialog.
    Tap(360, 640);  // on the panel
    EXPECT_TRUE(dlg->Showing);
    Tap(360, 100);
    EXPECT_FALSE(dlg->Showing);
}

TEST_F(Dialogs, ATouchOutsideIsIgnoredUnlessTheDialogAsksForIt)
{
    ProbeDialog* dlg = Dialog("Win");
    dlg->Show(page);
    Play(0.5f);
    Tap(360, 100);
    EXPECT_TRUE(dlg->Showing);
}

// The order of the roots in the container is the drawing order, the last child being on top. A
// dismissed root keeps its place there, so IsOnTop has to pass over dialogs that are no longer
// showing. Showing the first dialog again moves its root to the end.
TEST_F(Dialogs, TheLastShownDialogIsOnTopUntilItIsDismissed)
{
    ProbeDialog* first = Dialog("First");
    ProbeDialog* second = Dialog("Second");
    first->Show(page);
    second->Show(page);
    EXPECT_EQ(Container()->GetChild(1), second->Root.Get());
    EXPECT_FALSE(first->IsOnTop());
    EXPECT_TRUE(second->IsOnTop());

    second->Dismiss();
    EXPECT_EQ(Container()->GetChild(1), second->Root.Get());
    EXPECT_TRUE(first->IsOnTop());

    first->Show(page);
    EXPECT_EQ(Container()->GetChild(1), first->Root.Get());
}

// Without a container there are no siblings to compare with, so the answer falls back to true and
// one error is logged.
TEST_F(Dialogs, TheTopTestOfARootWithoutContainerLogsAndSaysTrue)
{
    ProbeDialog* dlg = Dialog("Lost");
    dlg->Show(page);
    dlg->Root->SetParent(nullptr);
    engine::LogCapture log;
    EXPECT_TRUE(dlg->IsOnTop());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "IsOnTop"), 1);
}

TEST_F(Dialogs, TheBaseBackHandlingPlaysTheMenuSoundDismissesAndConsumesTheKey)
{
    ProbeDialog* dlg = Dialog("Win");
    dlg->Show(page);
    EXPECT_TRUE(dlg->OnBackPressed());
    EXPECT_FALSE(dlg->Showing);
    EXPECT_EQ(MenuSounds(), 1);
}

TEST_F(Dialogs, AnotherOwnerTakesTheRootOnTheNextShow)
{
    Activity* other = MakeActivity("Other");
    Frames(1);
    ProbeDialog* dlg = Dialog("Win");
    dlg->Show(page);
    dlg->Show(other);
    EXPECT_EQ(dlg->Root->parent(), other->DlgMgr.Get());
    // The root moves to the new owner's container; a copy left behind would still be counted here.
    EXPECT_EQ(Container()->ChildCount(), 0);
}

TEST_F(Dialogs, DestroyRemovesTheRootAfterAQuarterSecondAndStopsTheDialogsAnimations)
{
    ProbeDialog* dlg = Dialog("Win");
    dlg->Show(page);
    // The panel is a child of the root and dies with it, so dlg must not be used after the wait.
    // This handle turns false when the root is destroyed: it still holds 0.3 s after Destroy and
    // is empty about 0.1 s later.
    const engine::Handle<GameObject> root = dlg->Root;
    dlg->Destroy();
    Play(0.3f);
    EXPECT_TRUE(root);
    Play(0.1f);
    EXPECT_FALSE(root);
    EXPECT_EQ(Container()->ChildCount(), 0);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveSequences(), 0);
}

TEST_F(Dialogs, AMissingTemplateFailsTheShowWithALogLine)
{
    engine::Resources::Reset();
    // Both resets are needed, since ResUtil keeps templates it has already looked up and could
    // still hand one out after Resources has forgotten it.
    ResUtil::Reset();
    ProbeDialog* dlg = Dialog("Win");
    engine::LogCapture log;
    dlg->Show(page);
    EXPECT_FALSE(dlg->Root);
    EXPECT_FALSE(dlg->Showing);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, UIDialog::kRootTemplate), 1);
}

// A failed lookup is cached like a successful one, so registering the template afterwards changes
// nothing. Templates therefore have to be registered before the first GetTemplate for their path.
TEST_F(Dialogs, TheTemplateCacheRemembersAPathWithoutTemplate)
{
    EXPECT_EQ(ResUtil::GetTemplate("App/Missing"), nullptr);
    engine::Resources::RegisterTemplate("App/Missing", [](GameObject*) {});
    EXPECT_EQ(ResUtil::GetTemplate("App/Missing"), nullptr);
    GameObject* dialogRoot = ResUtil::GetTemplate(UIDialog::kRootTemplate);
    ASSERT_NE(dialogRoot, nullptr);
    EXPECT_EQ(ResUtil::GetTemplate(UIDialog::kRootTemplate), dialogRoot);
    EXPECT_EQ(dialogRoot->ChildCount(), 0);
}

}  // namespace
