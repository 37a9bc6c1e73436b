#include "game/resources/res_zorbel_defaults.h"

#include <memory>
#include <string>
#include <tuple>

#include "audio/res_audio.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/log.h"
#include "game/resources/res_zorbel.h"

namespace Zorbel {
namespace {

std::shared_ptr<engine::AudioClip> Sound(const char* path)
{
    std::shared_ptr<engine::AudioClip> clip = engine::LoadAudioClip(path);
    if (!clip) engine::Log::Error(std::string("ResZorbel: no sound at ") + path);
    return clip;
}

}  // namespace

void PreloadDefaultSounds()
{
    // In the order LoadDefaultResources asks for them, so it never waits behind the music.
    engine::PreloadAudioClips({ResAudio::sGameWin, ResAudio::sGameOver, ResAudio::sPlatBounce, ResAudio::sFireUp,
        ResAudio::sShake, ResAudio::sKeyAdd, ResAudio::sCoinAdd, ResAudio::music, ResAudio::sActorChg,
        ResAudio::sActorUnlock, ResAudio::sClipPlatDestruct, ResAudio::sPlayerTouch, ResAudio::GameMenu});
}

void LoadDefaultResources(ResZorbel& registry)
{
    registry.projectData = ProjectData::Load();

    registry.sGameWin = Sound(ResAudio::sGameWin);
    registry.sGameOver = Sound(ResAudio::sGameOver);
    registry.sPlatBounce = Sound(ResAudio::sPlatBounce);
    registry.sFireUp = Sound(ResAudio::sFireUp);
    registry.sShake = Sound(ResAudio::sShake);
    registry.sKeyAdd = Sound(ResAudio::sKeyAdd);
    registry.sCoinAdd = Sound(ResAudio::sCoinAdd);
    registry.music = Sound(ResAudio::music);
    registry.sActorChg = Sound(ResAudio::sActorChg);
    registry.sActorUnlock = Sound(ResAudio::sActorUnlock);
    registry.sClipPlatDestruct = Sound(ResAudio::sClipPlatDestruct);

    // Breakable segments are tinted per platform through property blocks, so
    // the shared material stays white; obstacles are near-black and glossy.
    registry.PlatformMaterialDefault
        = std::make_shared<engine::Material>("PlatformDefault", engine::ShaderKind::Lit, engine::Color::White());
    registry.PlatformMaterialObstacle = std::make_shared<engine::Material>(
        "PlatformObstacle", engine::ShaderKind::Lit, engine::Color(0.08f, 0.08f, 0.1f));
    registry.PlatformMaterialObstacle->SetGlossiness(0.9f);
    registry.PlatformMaterialObstacle->SetSpecular(0.9f);
    registry.mGrayMaterial = engine::UIMaterial::Grey;

    // The bounce and platform players sit on objects of their own below the registry.
    for (auto [name, field, clip] : {std::tuple{"sPlayerTouch", &registry.sPlayerTouch, ResAudio::sPlayerTouch},
             std::tuple{"sPlatDestruct", &registry.sPlatDestruct, ResAudio::sClipPlatDestruct}}) {
        engine::GameObject* holder = engine::GameObject::Create(name, registry.gameObject());
        auto* source = holder->AddComponent<engine::AudioSource>();
        source->SetClip(Sound(clip));
        *field = source;
    }
}

}  // namespace Zorbel
