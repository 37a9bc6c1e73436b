/*
 * Puts an invisible, full-size image over a dialog that catches touches for a set time. Create
 * builds it switched off, Arm switches it on and notes when to open, and Update, which runs only
 * while it is on, switches it off again.
 */
#include "app/dialog_input_guard.h"

#include "app/event_trigger_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

DialogInputGuard* DialogInputGuard::Create(engine::GameObject* root)
{
    engine::GameObject* go = engine::GameObject::Create("inputGuard", root);
    engine::RectTransform::Of(go)->Stretch();
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0});
    image->SetRaycastTarget(true);
    // Its own receiver: a touch stops here instead of reaching the dialog's background.
    EventTriggerListener::Get(go);
    go->SetActive(false);
    return go->AddComponent<DialogInputGuard>();
}

void DialogInputGuard::Arm(float seconds)
{
    if (seconds <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // Unscaled time keeps the guard from staying shut while the game's time scale is zero. Arming
    // again replaces the old deadline.
    openAt_ = engine::Time::unscaledTimeAsDouble() + seconds;
    gameObject()->SetActive(true);
    // Moved last so that it lies above siblings added since it was created.
    gameObject()->transform()->SetAsLastSibling();
}

bool DialogInputGuard::armed() const { return gameObject()->activeInHierarchy(); }

void DialogInputGuard::Update()
{
    if (engine::Time::unscaledTimeAsDouble() >= openAt_) gameObject()->SetActive(false);
}
