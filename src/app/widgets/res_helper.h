#pragma once
// Picture registries filled in the editor: the app's icons and gifts, and the
// game's chips. A picture is found by its name, which is the sprite's asset
// name or the last part of it ("Icons/vip3" answers to "vip3"). "None" is an
// empty picture.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

class ResHelperApp : public engine::Component {
public:
    static inline engine::Handle<ResHelperApp> Instance;

    // Editor data.
    std::vector<engine::Sprite> texture;
    engine::Sprite sexMan, sexGirl, iconManDef, iconGirlDef;
    std::vector<engine::Sprite> vip;
    engine::Sprite icoGoodsCoin, icoGoodsGem, icoCharm, icoGoodsLvl, icoGoodsPoint, icoGoodsKick, icoGoodsBroad,
        giftFlower, giftEgg, giftCar, giftShip, giftPlane;

    engine::Sprite GetTexture(std::string_view name) const;
    engine::Sprite GetSexIco(bool isMan) const { return isMan ? sexMan : sexGirl; }
    engine::Sprite GetIconDef(bool isMan) const { return isMan ? iconManDef : iconGirlDef; }
    // None below 1; entry vip counting from 1, the last one past the end.
    engine::Sprite GetVip(int level) const;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

class ResHelperGame : public engine::Component {
public:
    static inline engine::Handle<ResHelperGame> Instance;

    // Editor data.
    std::vector<engine::Sprite> texture;
    std::vector<engine::Sprite> minChip;

    engine::Sprite GetTexture(std::string_view name) const;
    // Entry index counting from 1; the third entry for any other index.
    engine::Sprite GetMinChip(int index) const;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
};

// The first non-empty picture named `name`; none when there is none.
engine::Sprite FindPictureByName(const std::vector<engine::Sprite>& pictures, std::string_view name);
