/*
 * Builds the ball's object tree, its two animation clips and the controller that drives them.
 * BuildBallRig makes the holders and effects first, passes them to the registry and the
 * controller's fields, and activates the controller's object as its last step. The clips move and
 * scale only the animated object under the ball root, so the bounce never changes the root's own
 * height. A contact event in the bounce clip reaches HitEffect through a listener set up here.
 */
#include "game/scene/content/ball_rig.h"

#include "engine/render/animator.h"
#include "game/ball/hit_effect.h"
#include "game/scene/content/content_layout.h"
#include "game/scene/content/particle_effects.h"
#include "game/tower/level_controller.h"

namespace Zorbel::Content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Vector3;

// Model centre heights relative to the ball root: resting on the platform's
// upper face, and the top of the bounce.
constexpr float kContactY = kRingThickness / 2 + kBallRadius - kBallOffset;
constexpr float kTopY = kContactY + 0.42f;

}  // namespace

engine::AnimationClipPtr MakeBounceClip()
{
    // With contact at 0.25 the height keys are 0.29 at 0 s, 0.14 at 0.15 s, -0.13 at 0.25 s, 0.07
    // at 0.35 s and 0.29 at 0.5 s. The first and last keys match, here and in the scale curves, so
    // the loop restarts without a jump.
    auto clip = std::make_shared<engine::AnimationClip>("Bounce");
    clip->looping = true;
    clip->length = kBounceLength;
    const float c = kBounceContactTime;
    // Falls faster towards the contact and rises slower after it, like a ball.
    clip->AddCurve("", AnimatedProperty::LocalPositionY,
        AnimationCurve{{0, kTopY}, {c * 0.6f, kTopY - 0.15f}, {c, kContactY}, {c + 0.1f, kContactY + 0.2f},
            {kBounceLength, kTopY}});
    // A short squash at the contact.
    for (auto [axis, squash] : {std::pair{AnimatedProperty::LocalScaleX, 1.18f},
             std::pair{AnimatedProperty::LocalScaleZ, 1.18f}, std::pair{AnimatedProperty::LocalScaleY, 0.8f}}) {
        clip->AddCurve(
            "", axis, AnimationCurve{{0, 1}, {c - 0.04f, 1}, {c, squash}, {c + 0.05f, 1}, {kBounceLength, 1}});
    }
    // The event uses the same time as the lowest height key and the fullest squash; moving one
    // without the others would set the hit off in mid-air.
    clip->AddEvent(c, HitEffect::kContactEvent);
    return clip;
}

engine::AnimationClipPtr MakeDownClip()
{
    // One key per curve makes this a held pose. It drives the same four properties as the bounce
    // clip, so a switch in mid-bounce leaves none of them at a bounce value.
    auto clip = std::make_shared<engine::AnimationClip>("Down");
    clip->looping = true;
    clip->length = 0.2f;
    // Smashing: stretched along the fall.
    clip->AddCurve("", AnimatedProperty::LocalPositionY, AnimationCurve{{0, kContactY + 0.05f}});
    clip->AddCurve("", AnimatedProperty::LocalScaleX, AnimationCurve{{0, 0.9f}});
    clip->AddCurve("", AnimatedProperty::LocalScaleZ, AnimationCurve{{0, 0.9f}});
    clip->AddCurve("", AnimatedProperty::LocalScaleY, AnimationCurve{{0, 1.15f}});
    return clip;
}

BallRig BuildBallRig(const BallRigSetup& setup)
{
    BallRig rig;
    rig.root = GameObject::Create("BallRig", setup.parent);
    // Inactive until its fields are set, so that the controller's creation step
    // finds them, and the ball's holders already active.
    rig.player = GameObject::Create("Player", rig.root);
    rig.player->SetActive(false);

    rig.ball = GameObject::Create("Ball", rig.root);
    rig.ball->transform()->SetLocalPosition({kBallX, kBallOffset, kBallZ});
    rig.animated = GameObject::Create("Animated", rig.ball);
    rig.animator = rig.animated->AddComponent<engine::Animator>();
    rig.animator->AddState("Bounce", MakeBounceClip());
    const int down = rig.animator->AddState("Down", MakeDownClip());
    rig.animator->PlayWhen("Down", true, down);
    // The listener keeps a handle and tests it at each event rather than holding a raw pointer.
    // HitEffect is looked up at that moment because this function adds none; without one the
    // contact does nothing.
    const engine::Handle<GameObject> animated(rig.animated);
    rig.animator->AddEventListener(HitEffect::kContactEvent, [animated] {
        if (animated)
            if (auto* hit = animated->GetComponent<HitEffect>()) hit->OnHit();
    });

    rig.actorParent = GameObject::Create("ActorParent", rig.animated);
    // A model 1 unit across becomes 0.44 across, which is twice kBallRadius.
    rig.actorParent->transform()->SetLocalScale(Vector3(kModelScale));
    // The first child is the model the skin attach replaces.
    GameObject::Create("Model", rig.actorParent);

    rig.destructedParent = GameObject::Create("DestructedParent", rig.root);
    rig.destructedParent->transform()->SetLocalScale(Vector3(kModelScale));
    // This holder hangs under the rig root, not the ball, so that hiding the ball leaves the
    // pieces visible. It therefore needs the ball's place set separately.
    rig.destructedParent->transform()->SetLocalPosition({kBallX, kBallOffset, kBallZ});
    GameObject::Create("Broken", rig.destructedParent)->SetActive(false);

    engine::ParticleSystem* trail = AddTrailEffect(rig.ball);
    engine::ParticleSystem* fire = AddFireEffect(rig.ball);

    GameObject* comboObject = setup.comboObject;
    engine::Image* fill = setup.comboFillbarImage;
    GameObject* warning = setup.comboWarningObject;
    // The test is on comboObject alone: when it is null all three parts are replaced, and when it
    // is set the fill image and warning are passed on as given, even if null.
    if (!comboObject) {
        comboObject = GameObject::Create("ComboBar", rig.root);
        fill = GameObject::Create("ComboFill", comboObject)->AddComponent<engine::Image>();
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Vertical);
        warning = GameObject::Create("ComboWarning", comboObject);
        warning->SetActive(false);
        comboObject->SetActive(false);
    }

    // This has to come before the player is activated, since the controller's creation step
    // attaches the skin to these holders.
    if (setup.resZorbel) {
        setup.resZorbel->actorParent = rig.actorParent;
        setup.resZorbel->destructedParent = rig.destructedParent;
    }

    rig.controller = rig.player->AddComponent<PlayerController>();
    PlayerController& c = *rig.controller;
    c.playerTransform = rig.ball;
    c.playerAnimator = rig.animator;
    c.playerTrailParticleSystem = trail;
    c.comboParticleSystem = fire;
    // The same constant places the ball root above, so the controller's resting height and the
    // clips' contact height agree.
    c.playerOffset = kBallOffset;
    c.levelController = setup.levelController;
    c.comboObject = comboObject;
    c.comboFillbarImage = fill;
    c.comboWarningObject = warning;
    c.resZorbel = setup.resZorbel;
    c.resActor = setup.resActor;
    rig.player->SetActive(true);
    return rig;
}

}  // namespace Zorbel::Content
