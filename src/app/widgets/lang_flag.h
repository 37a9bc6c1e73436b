#pragma once
// The flag picture of each language the app can show, by the language's name
// ("English", "Chinese (Taiwan)", ...); any other name, letter case included,
// gets Empty.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

class LangFlag : public engine::Component {
public:
    static inline engine::Handle<LangFlag> Instance;

    // Editor data: one picture per language.
    engine::Sprite English, Chinese, ChineseTaiwan, Bulgariaa, Bengali, Hindi, Tamil, Telugu, Czech, German, Greek,
        Arabic, Italian, Spanish, French, Persian, Tagalog, Croatian, Hungarian, Indonesian, Japanese, Korean, Burmese,
        Polish, Russian, Portuguese, Serbian, Thai, Turkish, Ukrainian, Vietnamese, Empty;

    const engine::Sprite& GetSprite(std::string_view name) const;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};
