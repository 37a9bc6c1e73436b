/*
 * Checks how pages are created, stacked, paused, resumed and finished, and who receives the back
 * key, focus, pause, orientation and coin events. The test pages write each hook they get into one
 * journal owned by the fixture, so a test can compare both the calls and their order across pages.
 * Pages are created during a frame, which is why most tests run one after making a page; many then
 * clear the journal to leave its create entries out.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/ui_dialog.h"
#include "engine/core/log.h"
#include "framework_fixture.h"

using engine::GameObject;

namespace {

// A page that writes its hooks into a shared journal.
class JournalActivity : public Activity {
public:
    // Borrowed from the fixture; while it is null the hooks are not recorded.
    std::vector<std::string>* journal = nullptr;
    // When true the base handling is skipped, so a back key is noted but the page stays open.
    bool exitOnBack = false;

    void OnCreate() override
    {
        Note("create");
        Activity::OnCreate();
    }
    void OnBackPressed(bool sound) override
    {
        Note(sound ? "back(true)" : "back(false)");
        if (!exitOnBack) Activity::OnBackPressed(sound);
    }
    void OnAppFocus() override { Note("focus"); }
    void OnAppUnFocus() override { Note("unfocus"); }
    void OnAppPause() override { Note("pause"); }
    void OnAppResume() override { Note("resume"); }
    void OnOrientationChange(bool horizontal) override { Note(horizontal ? "landscape" : "portrait"); }

private:
    // Entries read "name:hook", such as "Game:create", so pages sharing the journal can be told
    // apart.
    void Note(const std::string& what)
    {
        if (journal) journal->push_back(gameObject()->name() + ":" + what);
    }
};

// A dialog that says whether it took the back key.
class BackDialog : public UIDialog {
public:
    int backs = 0;
    bool OnBackPressed() override
    {
        ++backs;
        // The base class still handles the key, so the count does not change what the dialog does.
        return UIDialog::OnBackPressed();
    }
};

class Activities : public apptest::FrameworkTest {
protected:
    // The journal is attached before any frame runs, early enough to catch the page's create hook.
    // Back keys are only noted unless a test turns exitOnBack off.
    JournalActivity* Page(const std::string& name)
    {
        auto* page = MakeActivity<JournalActivity>(name);
        page->journal = &journal;
        page->exitOnBack = true;
        return page;
    }
    BackDialog* Dialog(const std::string& name)
    {
        GameObject* panel = GameObject::Create(name);
        engine::RectTransform::Of(panel)->SetSizeDelta({400, 300});
        panel->AddComponent<engine::Image>();
        return panel->AddComponent<BackDialog>();
    }
    std::vector<std::string> journal;
};

TEST_F(Activities, APageCreatesItselfAtItsFirstActivationAndBecomesCurrent)
{
    JournalActivity* page = Page("Game");
    EXPECT_FALSE(page->IsCreated());
    Frames(1);
    EXPECT_TRUE(page->IsCreated());
    EXPECT_EQ(stack->current.Get(), page);
    ASSERT_EQ(stack->stack.size(), 1u);
    EXPECT_TRUE(page->Intent.is_null());
    // One entry only: becoming current calls none of the other recorded hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"Game:create"}));
}

TEST_F(Activities, TheThirdPageCreatedIsLoggedWithLengthThree)
{
    Page("First");
    Page("Second");
    Page("Third");
    // Capturing can start after the pages are made, because the lines are logged in the frame that
    // creates them.
    engine::LogCapture log;
    Frames(1);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.text.rfind("OnActivityCreate", 0) == 0) lines.push_back(line.text);
    // Stops the test here if a line is missing, since lines[2] is read below.
    ASSERT_EQ(lines.size(), 3u);
    const std::string hash = std::to_string(stack->HashCode());
    // The type name carries its anonymous namespace, so moving or renaming the class changes the
    // expected text.
    EXPECT_EQ(lines[2],
        "OnActivityCreate  Third (" + std::string("(anonymous namespace)::JournalActivity") + ")   " + hash
            + "  Length: 3");
    EXPECT_NE(lines[0].find("  Length: 1"), std::string::npos);
}

TEST_F(Activities, ASecondPagePausesTheFirstAndFinishingItResumesTheFirst)
{
    JournalActivity* first = Page("First");
    Frames(1);
    JournalActivity* second = Page("Second");
    Frames(1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(stack->current.Get(), second);

    // The checks that follow run without a frame in between: finishing takes the page off the
    // stack and wakes the one below within the call itself.
    second->Finish();
    EXPECT_TRUE(second->Finishing);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(stack->current.Get(), first);
    ASSERT_EQ(stack->stack.size(), 1u);
    EXPECT_EQ(stack->stack[0].Get(), first);
    // Detached at once, gone at the end of the frame.
    EXPECT_EQ(second->gameObject()->parent(), nullptr);
    // A handle can be asked after the object is destroyed, where the plain pointer could not be
    // used.
    const engine::Handle<JournalActivity> gone(second);
    Frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(Activities, FinishingAPageThatIsNotOnTopResumesNothing)
{
    JournalActivity* first = Page("First");
    Frames(1);
    JournalActivity* second = Page("Second");
    Frames(1);
    // The first page is already paused under the second. It leaves the stack without being shown
    // again, and the current page stays as it was.
    first->Finish();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(stack->current.Get(), second);
    ASSERT_EQ(stack->stack.size(), 1u);
    EXPECT_EQ(stack->stack[0].Get(), second);
}

TEST_F(Activities, FinishingTheOnlyPageEmptiesTheStackAndLeavesCurrentNamingIt)
{
    JournalActivity* page = Page("Only");
    Frames(1);
    page->Finish();
    EXPECT_TRUE(stack->stack.empty());
    // Nothing is left to resume, so current is not replaced. It is read before the next frame,
    // while the finished page still exists.
    EXPECT_EQ(stack->current.Get(), page);
}

TEST_F(Activities, PausingAndResumingByHandSwitchesThePageAndKeepsItCreated)
{
    JournalActivity* page = Page("Game");
    Frames(1);
    page->OnPause();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    page->OnResume();
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_TRUE(page->IsCreated());
    // The page was activated twice but created once. The pause and resume entries are absent
    // because those hooks belong to the whole app, not to a single page.
    EXPECT_EQ(journal, (std::vector<std::string>{"Game:create"}));
}

TEST_F(Activities, StartActivityHandsTheIntentAndAttachesThePageUnderTheRootContainer)
{
    GameObject* rootObject = GameObject::Create("GameApp");
    GameApp* app = rootObject->AddComponent<GameApp>();
    GameObject* container = GameObject::Create("Activities", canvasObject);
    app->activity = container;
    JournalActivity* first = Page("First");
    Frames(1);

    JournalActivity* next = Page("Next");
    // Detached and moved out of place on purpose, so that the parent, position and scale checked
    // below can only come from StartActivity.
    next->gameObject()->SetParent(nullptr);
    next->transform()->SetLocalPosition({30, 40, 7});
    next->transform()->SetLocalScale({2, 2, 2});
    first->StartActivity(JsonValue{{"level", 3}}, next);
    EXPECT_EQ(next->gameObject()->parent(), container);
    // x and y go back to 0 and the scale to 1, while z keeps its 7.
    EXPECT_EQ(next->transform()->LocalPosition(), engine::Vector3(0, 0, 7));
    EXPECT_EQ(next->transform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(next->Intent["level"], 3);
    // The new page becomes current, and the first is paused, only once this frame has run.
    Frames(1);
    EXPECT_EQ(stack->current.Get(), next);
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(Activities, TheBackKeyWithNoDialogGoesToThePage)
{
    Page("Game");
    Frames(1);
    BackKey();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Game:create", "Game:back(true)"}));
}

TEST_F(Activities, OnlyTheTopPageHearsTheBackKey)
{
    Page("First");
    Frames(1);
    Page("Second");
    Frames(1);
    // Removes the two create entries, leaving just what the key causes.
    journal.clear();
    BackKey();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Second:back(true)"}));
}

TEST_F(Activities, TheBaseBackHandlingPlaysTheMenuSoundAndFinishesThePage)
{
    JournalActivity* first = Page("First");
    Frames(1);
    JournalActivity* second = Page("Second");
    // Lets the base class handle the key for this page. The first page keeps its own setting, but
    // the key never gets that far.
    second->exitOnBack = false;
    Frames(1);
    const engine::Handle<JournalActivity> handle(second);
    BackKey();
    Frames(1);
    EXPECT_FALSE(handle);  // finished and destroyed at the end of that frame
    EXPECT_EQ(stack->stack.size(), 1u);
    // Exactly one sound: the key is handled once, and resuming the first page adds none.
    EXPECT_EQ(MenuSounds(), 1);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(Activities, TheTopShowingDialogTakesTheBackKeyAndNothingBelowReacts)
{
    JournalActivity* page = Page("Game");
    Frames(1);
    BackDialog* lower = Dialog("Lower");
    BackDialog* upper = Dialog("Upper");
    lower->Show(page);
    // Shown last, so it lies on top and is asked first.
    upper->Show(page);
    journal.clear();
    BackKey();
    Frames(1);
    EXPECT_EQ(upper->backs, 1);
    EXPECT_FALSE(upper->Showing);
    EXPECT_EQ(lower->backs, 0);
    EXPECT_TRUE(lower->Showing);
    EXPECT_TRUE(journal.empty());
    // The single sound comes from the dialog's own dismissal, as the journal shows the page heard
    // nothing.
    EXPECT_EQ(MenuSounds(), 1);
}

TEST_F(Activities, TheBackKeyPassesThroughADismissedDialogToTheShowingOneBelow)
{
    JournalActivity* page = Page("Game");
    Frames(1);
    BackDialog* lower = Dialog("Lower");
    BackDialog* upper = Dialog("Upper");
    lower->Show(page);
    upper->Show(page);
    upper->Dismiss();
    // Makes sure the dismissed dialog still sits above the other, so the key has to skip it for
    // not showing rather than for being gone.
    ASSERT_EQ(page->DlgMgr->GetChild(1), upper->Root.Get());  // still the last child
    BackKey();
    Frames(1);
    EXPECT_EQ(upper->backs, 0);
    EXPECT_EQ(lower->backs, 1);
    EXPECT_FALSE(lower->Showing);

    // With every dialog dismissed the key reaches the page.
    journal.clear();
    BackKey();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Game:back(true)"}));
}

TEST_F(Activities, FocusAndPauseOfTheAppReachThePageHooks)
{
    Page("Game");
    Frames(1);
    journal.clear();
    engine::Scene::Current().SendApplicationFocus(false);
    engine::Scene::Current().SendApplicationPause(true);
    engine::Scene::Current().SendApplicationPause(false);
    engine::Scene::Current().SendApplicationFocus(true);
    // Sent directly to the scene with no frame between, so the hooks run at once and in the order
    // of the calls.
    EXPECT_EQ(journal, (std::vector<std::string>{"Game:unfocus", "Game:pause", "Game:resume", "Game:focus"}));
}

TEST_F(Activities, OrientationChangesReachEveryPageThroughTheRoot)
{
    Page("First");
    Frames(1);
    Page("Second");
    Frames(1);
    journal.clear();
    GameApp::services.notifyOrientation(true);
    // The first page is inactive under the second and still hears the change; pages are told from
    // the bottom of the stack up.
    EXPECT_EQ(journal, (std::vector<std::string>{"First:landscape", "Second:landscape"}));
}

TEST_F(Activities, CoinChangesGoToTheDialogsOnTheCurrentPage)
{
    // Counts the calls, so that a dialog told twice would fail the test as well.
    struct CoinDialog : UIDialog {
        int coins = 0;
        void OnCoinChange() override { ++coins; }
    };
    JournalActivity* page = Page("Game");
    Frames(1);
    GameObject* shown = GameObject::Create("Shown");
    auto* open = shown->AddComponent<CoinDialog>();
    GameObject* hidden = GameObject::Create("Hidden");
    auto* closed = hidden->AddComponent<CoinDialog>();
    open->Show(page);
    closed->Show(page);
    // Both dialogs were shown on the same page, so being dismissed is the one difference between
    // them.
    closed->Dismiss();
    Play(0.5f);  // the background fade ends and the root goes inactive
    stack->OnCoinChanged();
    EXPECT_EQ(open->coins, 1);
    EXPECT_EQ(closed->coins, 0);
}

}  // namespace
