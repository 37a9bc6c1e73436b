#pragma once
// Two-state pictures: ToggleImage shows `open` or `close` on its image (the
// settings switches); OpenCloseImage and HoleImage only hold pictures and
// images for layouts.
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
}

class ToggleImage : public engine::Component {
public:
    // Editor data; img may be left empty to use the image on the same object.
    engine::Sprite open;
    engine::Sprite close;
    engine::Handle<engine::Image> img;

    void SetOpen(bool isOpen);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};

class OpenCloseImage : public engine::Component {
public:
    engine::Sprite open;
    engine::Sprite close;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

class HoleImage : public engine::Component {
public:
    engine::Handle<engine::Image> ico;
    engine::Handle<engine::Image> mask;
    engine::Handle<engine::Image> gray;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};
