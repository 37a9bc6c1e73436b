#pragma once
// Opacity and touch switches for a whole UI subtree (a fading toast, a panel
// that must not take touches while it animates).
//  - Effective alpha of a graphic: the product of the alphas of every active
//    group on its object and above it, up to and including the first object
//    whose group ignores parent groups.
//  - Touches: a graphic under a group (same chain) with blocksRaycasts off is
//    invisible to hit tests, so touches fall through to what lies below.
//  - Interaction: selectables under a group with interactable off are disabled.
#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // What the groups on `object` and above it allow.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    void NotifySelectables();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
