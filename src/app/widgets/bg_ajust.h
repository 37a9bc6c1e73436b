#pragma once
// A background that can turn upside down for the banker's view, with an
// optional "try" mark, and the check whether the screen has the standard
// 9:16 ratio. Children: "BG" (the background image) and "RoomTypeMark".
#include "engine/core/component.h"

namespace engine {
class Image;
}

class BGAjust : public engine::Component {
public:
    // The most recently constructed instance.
    static BGAjust* Self;

    BGAjust();
    BGAjust(const BGAjust& other);
    ~BGAjust() override;

    // Editor data.
    float standardRatio = 0.5625f;
    // Screen width / height, measured at creation.
    float curRatio = 0;
    engine::Handle<engine::Image> txtBg;
    engine::Handle<engine::GameObject> objTryMark;

    // The background turned by 180 degrees when flag.
    void SetBankerView(bool flag);
    void SetTryMark(bool show);
    // curRatio equals standardRatio within float tolerance.
    bool IsNormalScreenRatio() const;

    void Awake() override;
    void Start() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
};

// Equal within the engine's float tolerance: a relative 0.000001, but at
// least eight times the smallest positive float.
bool Approximately(float a, float b);
