#pragma once
// Scene-object helpers the screens share: attach, place, scale, show and
// order objects, clear children, and stop the animations of a component.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

class ExtendKelvo {
public:
    ExtendKelvo() = delete;

    static void SetText(engine::Text* ui, const std::string& text);

    // Attaches child under ui. Without worldPositionStays the child is first
    // put at local (0, 0, its local z) and keeps its local values; with it the
    // world position stays. Either way the child's local scale becomes 1.
    static void AddActor(engine::Component* ui, engine::Component* child, bool worldPositionStays);
    static void AddActor(engine::Component* ui, engine::GameObject* child, bool worldPositionStays);
    static void AddActor(engine::GameObject* ui, engine::Component* child, bool worldPositionStays);
    static void AddActor(engine::GameObject* ui, engine::GameObject* child, bool worldPositionStays);

    // Stops every animation tagged with ui; with complete they reach their end state first.
    static void ClearActions(const engine::Component* ui, bool complete);
    // Detaches ui's children from the last to the first; with cleanUp also destroys them.
    static void ClearChildren(engine::Component* ui, bool cleanUp);
    static void ClearChildren(engine::GameObject* ui, bool cleanUp);

    // Width of the component's layout rectangle (0 without one).
    static float GetWidth(const engine::Component* ui);
    static void SetAlpha(engine::Graphic* ui, float alpha);

    static engine::Component* SetPosition(engine::Component* ui, engine::Vector3 position);
    static engine::Component* SetPosition(engine::Component* ui, float x, float y);
    static engine::GameObject* SetPosition(engine::GameObject* ui, float x, float y);
    static void SetScale(engine::Component* ui, float sxy);
    static void SetScaleX(engine::Component* ui, float sx);

    static bool IsVisible(const engine::Component* ui);
    static void SetVisible(engine::Component* ui, bool visible);
    static void SetVisible(engine::GameObject* ui, bool visible);

    // Position among the siblings: 0 is drawn first, the last on top. An index
    // past the end moves to the last place, a negative one to the first.
    static void SetZIndex(engine::Component* ui, int index);
    static void SetZIndex(engine::GameObject* ui, int index);
    static int GetZIndex(const engine::Component* ui);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go)
    {
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }
};
