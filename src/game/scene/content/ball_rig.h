#pragma once
// The ball as the game scene holds it:
//
//   BallRig
//     Player             PlayerController (never hidden, so its routines outlive the breakup)
//     Ball               the ball root (playerTransform): dropped, tested, hidden on death
//       Animated         the bounce animator ("Down" switches the bounce off); the hit effect goes here
//         ActorParent    holder of the visible model, scaled from 1 unit to the ball's size
//       Trail, Fire      the particle effects
//     DestructedParent   holder of the broken model, at the ball's size
//     ComboBar           stand-in for the fire-mode bar until the HUD gives its own
//
// The controller's object is a sibling of the holders and is activated last:
// its creation step attaches the skin, and collects the broken model's pieces
// only from objects already active.
//
// The ball root stands at (kBallX, height, kBallZ). The bounce lifts the
// model above its rest point and brings it down onto the platform (its
// lowest point touches the platform's upper face) at the contact time, where
// the clip's "OnHit" event calls HitEffect::OnHit on the animated object.
#include "engine/core/game_object.h"
#include "engine/render/animation_clip.h"
#include "game/ball/player_controller.h"

namespace Zorbel::Content {

// The bounce: one loop and the moment of contact in it.
inline constexpr float kBounceLength = 0.5f;
inline constexpr float kBounceContactTime = 0.25f;

engine::AnimationClipPtr MakeBounceClip();
engine::AnimationClipPtr MakeDownClip();

struct BallRigSetup {
    LevelController* levelController = nullptr;
    ResZorbel* resZorbel = nullptr;
    ResActor* resActor = nullptr;
    // The HUD's fire-mode bar, if it exists yet; otherwise stand-ins are made.
    engine::GameObject* comboObject = nullptr;
    engine::Image* comboFillbarImage = nullptr;
    engine::GameObject* comboWarningObject = nullptr;
    engine::GameObject* parent = nullptr;
};

struct BallRig {
    engine::GameObject* root = nullptr;
    engine::GameObject* player = nullptr;
    PlayerController* controller = nullptr;
    engine::GameObject* ball = nullptr;
    engine::GameObject* animated = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* actorParent = nullptr;
    engine::GameObject* destructedParent = nullptr;
};

// Makes the ball and its holders, hands the holders to the registry (which
// needs its skins already), and creates the controller last, so that its
// creation step finds everything in place.
BallRig BuildBallRig(const BallRigSetup& setup);

}  // namespace Zorbel::Content
