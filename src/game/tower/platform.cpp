#include "game/tower/platform.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/shader_property.h"
#include "engine/tween/tween_manager.h"
#include "game/tower/tower_resources.h"

namespace Zorbel {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::TweenManager;
using engine::UpdateType;
using engine::Vector3;

constexpr const char* kObstacleTag = "Obstacle";
constexpr const char* kUntaggedTag = "Untagged";

}  // namespace

// The copy keeps the editor data only; everything looked up is looked up again
// on the copy's own parts at its creation.
Platform::Platform(const Platform& other)
    : engine::Component(other)
    , platformIndex(other.platformIndex)
    , platformParts(other.platformParts)
    , pitchValue(other.pitchValue)
{
}

void Platform::RemapReferences(const engine::CloneMap& map)
{
    for (auto& part : platformParts) map.Remap(part);
}

void Platform::InitializeComponent()
{
    const size_t n = platformParts.size();
    platformColliders.assign(n, nullptr);
    platformRenderer.assign(n, nullptr);
    defaultPositions.assign(n, Vector3(0));
    defaultRotations.assign(n, Quaternion(1, 0, 0, 0));
    for (size_t i = 0; i < n; ++i) {
        GameObject* part = platformParts[i].Get();
        if (!part) {
            engine::Log::Error("Platform " + gameObject()->name() + ": part " + std::to_string(i) + " is missing");
            continue;
        }
        platformColliders[i] = part->GetComponent<engine::Collider>();
        platformRenderer[i] = part->GetComponent<engine::MeshRenderer>();
        if (!platformColliders[i] || !platformRenderer[i])
            engine::Log::Error("Platform " + gameObject()->name() + ": part " + part->name()
                + " needs a collider and a mesh renderer");
        defaultPositions[i] = part->transform()->LocalPosition();
        defaultRotations[i] = part->transform()->LocalRotation();
    }
    materialPropertyBlock = engine::MaterialPropertyBlock();
}

void Platform::Init(int platformIndex_, const ByteArray& elements, const engine::Color& platformColor,
    float pitchValue_, const engine::MaterialPtr& defaultMaterial, const engine::MaterialPtr& obstacleMaterial)
{
    if (isInitted) ResetPositions();
    platformIndex = platformIndex_;
    pitchValue = pitchValue_;

    size_t count = elements.size();
    if (count > platformParts.size()) {
        engine::Log::Error("Platform " + std::to_string(platformIndex) + ": " + std::to_string(count)
            + " element bytes for " + std::to_string(platformParts.size()) + " parts");
        count = platformParts.size();
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject* part = platformParts[i].Get();
        engine::MeshRenderer* renderer = platformRenderer[i].Get();
        if (!part || !renderer) continue;
        switch (elements[i]) {
        case 1:
            if (renderer->HasPropertyBlock()) renderer->ClearPropertyBlock();
            if (obstacleMaterial) renderer->SetSharedMaterial(obstacleMaterial);
            part->SetTag(kObstacleTag);
            break;
        case 0:
            if (defaultMaterial) renderer->SetSharedMaterial(defaultMaterial);
            renderer->GetPropertyBlock(materialPropertyBlock);
            materialPropertyBlock.SetColor(engine::ShaderProperty::Color, platformColor);
            renderer->SetPropertyBlock(materialPropertyBlock);
            part->SetTag(kUntaggedTag);
            break;
        default:
            break;
        }
    }
    isInitted = true;
}

namespace {

// The platform's local scale as a tween value; the tween is bound to the platform.
engine::TweenHandle ScaleTo(Platform* platform, const Vector3& end, float duration)
{
    const engine::Handle<Platform> self(platform);
    return TweenManager::Instance()
        .To(
            self, [self] { return self->transform()->LocalScale(); },
            [self](const Vector3& s) { self->transform()->SetLocalScale(s); }, end, duration)
        .SetUpdate(UpdateType::Fixed)
        .SetId(platform->InstanceId());
}

}  // namespace

void Platform::ScalePlatform()
{
    const float now = transform()->LocalScale().x;
    const engine::Handle<Platform> self(this);
    ScaleTo(this, now * SCALE_POSITION, kPulseHalfTime).SetEase(engine::Ease::InBack).OnComplete([self, now] {
        if (self) ScaleTo(self.Get(), Vector3(now), kPulseHalfTime);
    });
}

void Platform::ResetPositions()
{
    for (size_t i = 0; i < platformColliders.size(); ++i) {
        if (GameObject* part = platformParts[i].Get()) {
            part->transform()->SetLocalPosition(defaultPositions[i]);
            part->transform()->SetLocalRotation(defaultRotations[i]);
        }
        if (engine::Collider* collider = platformColliders[i].Get()) collider->SetEnabled(true);
    }
}

void Platform::DestructObject()
{
    if (const TowerResources* resources = TowerResources::Current()) resources->PlayDestructSound(pitchValue);
    for (const auto& collider : platformColliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    const Vector3 p = transform()->Position();
    for (size_t i = 0; i < platformParts.size(); ++i) StartBreak(static_cast<int>(i), p);
}

// One part's flight: out along x to the side it lies on, up by 10, and a small
// random turn. The random draws come in the order x offset, then the three angles.
void Platform::StartBreak(int index, const Vector3& p)
{
    GameObject* part = platformParts[static_cast<size_t>(index)].Get();
    if (!part) return;
    engine::Transform* t = part->transform();
    const engine::Handle<GameObject> target(part);
    const engine::Handle<Platform> self(this);
    TweenManager& tweens = TweenManager::Instance();

    const float dx = p.x - t->Position().x;
    const float d = dx < 0 ? kBreakDistance : -kBreakDistance;
    const float endX = p.x + d + static_cast<float>(engine::Random::Range(-2, 2));
    tweens
        .To(
            target, [target] { return target->transform()->Position().x; },
            [target](float x) {
                Vector3 at = target->transform()->Position();
                at.x = x;
                target->transform()->SetPosition(at);
            },
            endX, kBreakTime)
        .SetUpdate(UpdateType::Fixed)
        .SetId(InstanceId())
        .OnComplete([self] {
            if (self) self->gameObject()->SetActive(false);
        });

    tweens
        .To(
            target, [target] { return target->transform()->Position().y; },
            [target](float y) {
                Vector3 at = target->transform()->Position();
                at.y = y;
                target->transform()->SetPosition(at);
            },
            p.y + kBreakDistance, kBreakTime)
        .SetUpdate(UpdateType::Fixed)
        .SetId(InstanceId());

    const Vector3 euler = engine::ToEulerDegrees(t->Rotation());
    const float ax = static_cast<float>(engine::Random::Range(-40, 40));
    const float ay = static_cast<float>(engine::Random::Range(-40, 40));
    const float az = static_cast<float>(engine::Random::Range(-40, 40));
    // The end rotation is the world Euler angles plus the turn, written as the
    // part's local rotation (as the break has always done it).
    tweens
        .To(
            target, [target] { return target->transform()->LocalRotation(); },
            [target](const Quaternion& q) { target->transform()->SetLocalRotation(q); },
            engine::EulerDegrees(euler + Vector3(ax, ay, az)), kBreakTurnTime)
        .SetUpdate(UpdateType::Fixed)
        .SetId(InstanceId());
}

}  // namespace Zorbel
