#pragma once
// What the economy dialogs share: making a dialog from its layout, the game
// screen as owner, delays that outlive the dialog, sounds from the game
// resources, and the geometry of flying icons.
//
// Flights are worked out in canvas points (the UI's own coordinates, y down):
// an icon is placed with centred anchors under its container at the point of
// its source and moved, in its container's local space, to the point of its
// target. So a flight lands on the target whatever anchors the layout uses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/types.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class AudioClip;
}
class IDialogMgr;

namespace Zorbel {

// The small nudge up and to the right a flying copy starts from, in canvas units.
constexpr engine::Vector2 kFlyStartNudge{18, 18};

// The game screen, the owner of every dialog (null when there is none).
IDialogMgr* GameScreenOwner();

// A new copy of a dialog layout and its dialog component; null (with a log
// line naming the layout) when the layout or the component is missing.
template <class T>
T* CreateFromLayout(const engine::Handle<engine::GameObject>& layout, const char* layoutName)
{
    engine::GameObject* tpl = layout.Get();
    if (!tpl) {
        engine::Log::Error(std::string("Dialog layout ") + layoutName + " is not set");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*tpl, nullptr);
    T* dlg = copy->GetComponent<T>();
    if (!dlg) {
        engine::Log::Error(std::string("Dialog layout ") + layoutName + " has no dialog component");
        engine::Destroy(copy);
    }
    return dlg;
}

// Runs `run` after `seconds`, as a delay on the application root: closing the
// dialog that asked for it does not cancel it.
void AppDelay(float seconds, std::function<void()> run);

// One of the game's sound clips; nothing when it is not loaded.
void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

// The centre of a UI object in canvas points.
engine::Vector2 CanvasPointOf(const engine::GameObject* ui);
// The local position, under container, of a centred-anchor child whose centre is at canvasPoint.
engine::Vector2 LocalPointIn(engine::GameObject* container, engine::Vector2 canvasPoint);
// Puts the object (centred anchors) so that its centre is at canvasPoint, under its present parent.
void PlaceAtCanvasPoint(engine::GameObject* ui, engine::Vector2 canvasPoint);

// A copy of source for a flight: under container, local scale 1, its own
// children removed when stripChildren, touch-transparent, its centre at the
// source's centre plus the start nudge.
engine::GameObject* MakeFlyCopy(engine::GameObject* source, engine::GameObject* container, bool stripChildren);
// The copy waits `wait`, moves to the target's centre in `duration`, plays the
// coin sound and is removed.
void FlyToAndVanish(engine::GameObject* copy, float wait, const engine::GameObject* target, float duration);

// Child 0 (the filled key) of indicator i is shown exactly when i < keys.
void ShowKeyIndicators(const std::vector<engine::Handle<engine::GameObject>>& row, int keys);

// The 3D preview of a skin under holder: the holder shown, its animations
// completed and its children removed, a new copy of the skin's model placed
// at local (0, 0, -0.2) on the holder's layer; returns the model (null when
// the skin has no model).
engine::GameObject* BuildActorPreview(engine::GameObject* holder, int skin);
// One full turn of the model about its vertical axis in `seconds`, tagged with the holder.
engine::TweenHandle SpinPreview(engine::GameObject* holder, engine::GameObject* model, float seconds);

}  // namespace Zorbel
