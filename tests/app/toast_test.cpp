/*
 * Checks the toast messages, then the text view and the image switch. ToastUtil::show puts a toast
 * under the ToastMgr object, where it fades in, stays, fades out and removes itself after a little
 * over two seconds. Several toasts can run side by side, while ToastUtil::Current and Cancel deal
 * with the last one shown. Because toasts destroy themselves, the tests follow them through
 * handles once time passes.
 */
#include <gtest/gtest.h>

#include "app/toggle_image.h"
#include "app/ui_text_view.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "framework_fixture.h"

using engine::GameObject;

namespace {

class Toasts : public apptest::FrameworkTest {
protected:
    static int OnScreen() { return ToastMgr::Instance->gameObject()->ChildCount(); }
    static float Opacity(const UIToast* toast) { return toast->canvas->alpha(); }
};

// An empty text is dropped before anything is built, so there is no blank panel and no current
// toast.
TEST_F(Toasts, AnEmptyMessageMakesNoToast)
{
    ToastUtil::show("");
    Frames(1);
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_EQ(ToastUtil::Current(), nullptr);
}

TEST_F(Toasts, AToastShowsItsMessageBelowTheCentreAndFadesThroughItsCycle)
{
    ToastUtil::show("Not enough coins");
    UIToast* toast = ToastUtil::Current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->label->text(), "Not enough coins");
    EXPECT_EQ(toast->gameObject()->parent(), ToastMgr::Instance->gameObject());
    // Canvas y points up, so -280 is 280 below the centre, which is 920 from the top of the 1280
    // high canvas.
    EXPECT_EQ(toast->transform()->LocalPosition(), engine::Vector3(0, -280, 0));
    EXPECT_EQ(toast->transform()->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(Opacity(toast), 0);

    // The toast is gone at the end of its cycle, and the raw pointer with it; the handle can still
    // be asked.
    const engine::Handle<UIToast> handle(toast);
    Play(0.4f);
    EXPECT_FLOAT_EQ(Opacity(toast), 1);
    Play(1.3f);  // 1.7 s in
    EXPECT_FLOAT_EQ(Opacity(toast), 1);
    // Now 1.9 s in: the full opacity seen at 0.4 s and 1.7 s has begun to fall, but the toast has
    // not gone yet.
    Play(0.2f);
    EXPECT_GT(Opacity(toast), 0);
    EXPECT_LT(Opacity(toast), 1);
    Play(0.35f);  // 2.25 s in
    EXPECT_FALSE(handle);
    EXPECT_EQ(OnScreen(), 0);
}

TEST_F(Toasts, TwoQuickToastsStayTogetherUntilEachOneEndsItsOwnCycle)
{
    ToastUtil::show("First");
    const engine::Handle<UIToast> first(ToastUtil::Current());
    Play(0.5f);
    ToastUtil::show("Second");
    const engine::Handle<UIToast> second(ToastUtil::Current());
    EXPECT_EQ(OnScreen(), 2);
    // The second toast began 0.5 s later and is 1.75 s into its cycle here. After another 0.5 s it
    // reaches the 2.25 s at which the first one had gone.
    Play(1.75f);  // 2.25 s after the first
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(OnScreen(), 1);
    Play(0.5f);
    EXPECT_FALSE(second);
}

TEST_F(Toasts, CancelRemovesTheLastToastAndLaterDoesNothing)
{
    ToastUtil::show("Bye");
    const engine::Handle<UIToast> toast(ToastUtil::Current());
    Frames(1);
    ToastUtil::Cancel();
    EXPECT_EQ(OnScreen(), 0);  // detached at once
    // Cancel takes the toast off the screen at once, but the object itself is destroyed by the
    // next frame.
    Frames(1);
    EXPECT_FALSE(toast);

    ToastUtil::show("Faded");
    // Longer than a whole cycle, so the last toast has already destroyed itself and Cancel must
    // cope with a current toast that no longer exists.
    Play(2.5f);
    engine::LogCapture log;
    ToastUtil::Cancel();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Toasts, ExitingTheGameCancelsTheToastOnScreen)
{
    GameApp* app = GameObject::Create("GameApp")->AddComponent<GameApp>();
    bool exited = false;
    GameApp::services.requestExit = [&] { exited = true; };
    ToastUtil::show("Bye");
    // No frame runs after this call, so the toast must be detached and the host asked before
    // ExitGame returns.
    app->ExitGame();
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_TRUE(exited);
}

TEST_F(Toasts, TheToastTemplateIsADarkPanelWithAWhiteLabelThatLetsTouchesThrough)
{
    ToastUtil::show("Hello");
    UIToast* toast = ToastUtil::Current();
    EXPECT_EQ(toast->label->color(), engine::Color::White());
    EXPECT_FALSE(toast->canvas->blocksRaycasts());
    // The label sits on a child object, so the panel behind it and the text are separate graphics,
    // and both fade through the one canvas group.
    EXPECT_NE(toast->label->gameObject(), toast->gameObject());
    EXPECT_TRUE(toast->label->gameObject()->IsChildOf(toast->gameObject()));
}

// ---- text views and switches ----

class Widgets : public apptest::FrameworkTest {};

TEST_F(Widgets, ATextViewSetsItsLabelAndReadsClearWithoutOne)
{
    GameObject* go = GameObject::Create("Coins", canvasObject);
    auto* view = go->AddComponent<UITextView>();
    EXPECT_EQ(view->color(), engine::Color::Clear());
    // A view may be used before its label is assigned: setters are ignored and the colour reads as
    // clear.
    view->SetText("12");  // no label: nothing happens
    view->EnableStroke(false);

    auto* label = GameObject::Create("Label", go)->AddComponent<engine::Text>();
    auto* stroke = label->gameObject()->AddComponent<engine::Outline>();
    auto* bg = go->AddComponent<engine::Image>();
    // The view is given its label and background but not the outline, which it finds on the
    // label's object.
    view->label = label;
    view->bg = bg;
    view->SetText("12");
    view->SetColor({1, 0, 0, 1});
    view->EnableStroke(false);
    // The stroke colour is stored even while the stroke is switched off.
    view->SetStroke({0, 0, 1, 1});
    view->SetBackground({"App/Coin", {32, 32}});
    // Switches off touches for the background and the label together; leaving one on would let it
    // go on catching them.
    view->SetTouchable(false);
    EXPECT_EQ(label->text(), "12");
    EXPECT_EQ(view->color(), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(stroke->enabled());
    EXPECT_EQ(stroke->effectColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(bg->sprite().name, "App/Coin");
    EXPECT_FALSE(bg->raycastTarget());
    EXPECT_FALSE(label->raycastTarget());
}

TEST_F(Widgets, ASwitchWithoutImageFindsTheOneOnItsObject)
{
    GameObject* go = GameObject::Create("Music", canvasObject);
    auto* image = go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<ToggleImage>();
    toggle->open = {"App/On", {64, 32}};
    toggle->close = {"App/Off", {64, 32}};
    // The img field is still empty here. The first SetOpen looks for the Image on its own object
    // and keeps it in img.
    toggle->SetOpen(false);
    EXPECT_EQ(image->sprite().name, "App/Off");
    EXPECT_EQ(toggle->img.Get(), image);
    toggle->SetOpen(true);
    EXPECT_EQ(image->sprite().name, "App/On");
}

}  // namespace
