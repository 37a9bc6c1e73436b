#pragma once
// The game resource registry: dialog layouts, the holders of the ball models,
// the sounds, the platform materials, the grey UI material and the tuning
// asset. One instance in the scene, reachable everywhere through Instance.
//
// Instance: set to itself at creation, unconditionally. SetInstance lets the
// ball hand the registry over earlier, whichever the engine creates first; it
// never replaces an instance that is already set. Instance is a checked
// handle, so it reads as empty once the registry is destroyed.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/ui/ui_material.h"
#include "game/resources/project_data.h"

namespace Zorbel {

class ResZorbel : public engine::Component {
public:
    // Dialog layout templates.
    engine::Handle<engine::GameObject> layDlgSet;
    engine::Handle<engine::GameObject> layDlgGameRevive;
    engine::Handle<engine::GameObject> layDlgGameOver;
    engine::Handle<engine::GameObject> layDlgGameWin;
    engine::Handle<engine::GameObject> layDlgGameGift;
    engine::Handle<engine::GameObject> layActors;
    engine::Handle<engine::GameObject> layDlgLuckyActor;
    engine::Handle<engine::GameObject> layDlgLeave;
    // Holder of the visible ball model (its first child is the current model)
    // and of the broken-ball model; their transforms are the holders.
    engine::Handle<engine::GameObject> actorParent;
    engine::Handle<engine::GameObject> destructedParent;
    // Sound clips.
    std::shared_ptr<engine::AudioClip> sGameWin;
    std::shared_ptr<engine::AudioClip> sGameOver;
    std::shared_ptr<engine::AudioClip> sPlatBounce;
    std::shared_ptr<engine::AudioClip> sFireUp;
    std::shared_ptr<engine::AudioClip> sShake;
    std::shared_ptr<engine::AudioClip> sKeyAdd;
    std::shared_ptr<engine::AudioClip> sCoinAdd;
    std::shared_ptr<engine::AudioClip> music;
    std::shared_ptr<engine::AudioClip> sActorChg;
    std::shared_ptr<engine::AudioClip> sActorUnlock;
    std::shared_ptr<engine::AudioClip> sClipPlatDestruct;
    // Bounce contact player (its volume is set before each play); the other is set but unused.
    engine::Handle<engine::AudioSource> sPlayerTouch;
    engine::Handle<engine::AudioSource> sPlatDestruct;
    // Breakable segments (tinted per platform) and obstacle segments.
    engine::MaterialPtr PlatformMaterialDefault;
    engine::MaterialPtr PlatformMaterialObstacle;
    // Greys out UI images: unlit key slots, unaffordable buttons.
    engine::UIMaterial mGrayMaterial = engine::UIMaterial::Grey;
    // The tuning asset.
    std::shared_ptr<ProjectData> projectData;

    static inline engine::Handle<ResZorbel> Instance;
    static void SetInstance(ResZorbel* i);

    ResZorbel() = default;
    ResZorbel(const ResZorbel& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override;
};

}  // namespace Zorbel
