#pragma once
// Fills a full-screen raw image with a vertical two-colour gradient: a 1 x 9
// texture, row 0 (the bottom edge) the first colour, row 8 (the top) the second.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/raw_image.h"

namespace Zorbel {

class GradientBackground : public engine::Component {
public:
    engine::Handle<engine::RawImage> backgroundImage;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    bool initOnAwake = false;

    void Awake() override;
    void SetColor(const engine::Color& color1, const engine::Color& color2);
    const std::shared_ptr<const engine::UITexture>& texture() const { return backgroundTexture; }

    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(backgroundImage); }

private:
    std::shared_ptr<const engine::UITexture> backgroundTexture;
};

}  // namespace Zorbel
