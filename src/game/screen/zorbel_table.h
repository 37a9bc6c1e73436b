#pragma once
// The in-game HUD: current and next level numbers, the progress bar, the
// score, coins and the three key slots, and, before the first touch of a
// level, the home controls (tap-to-play hint, settings and skins buttons,
// right panel). It also owns the play area's touch: a press on its surface
// presses the ball, a release releases it, and a press once the tower is
// empty starts the next level.
#include <vector>

#include "app/event_trigger_listener.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UITextView;

namespace Zorbel {

class Platform;
class PlayerController;
class ZorbelActivity;

class ZorbelTable : public engine::Component, public IOnClickListener {
public:
    // Editor data.
    engine::Handle<engine::Button> btnSet;
    engine::Handle<engine::Button> btnActor;
    engine::Handle<UITextView> coin;
    std::vector<engine::Handle<engine::Image>> keyList;
    engine::Handle<engine::GameObject> rightObj;
    engine::Handle<PlayerController> playerController;
    engine::Handle<engine::Text> currentLevelText;
    engine::Handle<engine::Text> nextLevelText;
    engine::Handle<engine::Image> levelProgressImage;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::GameObject> tapToPlayObject;

    int totalPlatformsCount = 1;

    void OnCreate();
    void Init(int levelID, int totalPlatforms, int score);
    void HomeObjVisible(bool isVisible);
    void OnGameStarted();
    void CoinUpdate();
    void JudgeKeys();
    void OnPlayerDestructPlatform(Platform* platform);
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    void OnClick(engine::GameObject* go) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<ZorbelActivity> game;
    int destructListener_ = 0;
    int startedListener_ = 0;
};

}  // namespace Zorbel
