#pragma once
// The full-screen fade that hides the switch from one level to the next:
// fade in over 0.5 s, start the level at full cover, fade out over 0.5 s, on
// unscaled time. Touches are blocked during the first half only.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
}

namespace Zorbel {

class Transition : public engine::Component {
public:
    static inline engine::Handle<Transition> Instance;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    bool IsFading() const;

private:
    engine::Handle<engine::Image> img;
};

}  // namespace Zorbel
