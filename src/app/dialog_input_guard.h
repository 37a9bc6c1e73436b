#pragma once
// A clear shield over a freshly shown dialog that takes every touch for a
// moment. A dialog that opens by itself in the middle of play (a win, a
// death) appears where the thumb is still tapping: without the shield, a tap
// meant for the tower, made before the player could see the dialog, would hit
// one of its buttons. The shield is the last child of the dialog's root and
// switches itself off once the moment is over; a press it took ends nowhere,
// so it never becomes a click.
#include "engine/core/component.h"

class DialogInputGuard : public engine::Component {
public:
    // Makes the shield under `root` (inactive until armed).
    static DialogInputGuard* Create(engine::GameObject* root);

    // Takes every touch for `seconds` of unscaled time from now; 0 or less: none.
    void Arm(float seconds);
    bool armed() const;

    void Update() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    double openAt_ = 0;
};
