#include "game/tower/platform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/shader_property.h"
#include "engine/tween/ease.h"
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
    , engine::PoseOwner(other)
    , platformIndex(other.platformIndex)
    , platformParts(other.platformParts)
    , pitchValue(other.pitchValue)
{
}

Platform::~Platform() { engine::DeferredPoses::Leave(this); }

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
    // Sized with the parts, so that breaking the platform during play allocates nothing.
    flights_.resize(n);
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
        default: break;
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
    // Every part is put back below, so steps of a flight nobody looked at are
    // dropped rather than worked out and overwritten.
    if (platformColliders.size() >= flights_.size())
        DropKeptSteps();
    else
        SettlePoses();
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
    SettlePoses();  // a flight still under way lands where it is first
    if (const TowerResources* resources = TowerResources::Current()) resources->PlayDestructSound(pitchValue);
    for (const auto& collider : platformColliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    // The platform's placement once for all parts (each part's own world
    // placement is the platform's times its local one).
    const Vector3 p = transform()->Position();
    const glm::mat4 toWorld = transform()->LocalToWorld();
    const Quaternion rotation = transform()->Rotation();
    flights_.resize(platformParts.size());
    for (size_t i = 0; i < platformParts.size(); ++i) PlanBreak(i, p, toWorld, rotation);

    breakProgress_ = 0;
    flightStarted_ = false;
    const engine::Handle<Platform> self(this);
    TweenManager::Instance()
        .To(
            self, [self] { return self->breakProgress_; }, [self](float t) { self->FlyParts(t); }, 1.0f, kBreakTime)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .SetId(InstanceId())
        .OnComplete([self] {
            // The parts stay where the flight's kept steps put them until
            // someone looks (a drawing), or the platform is reset.
            if (self) self->gameObject()->SetActive(false);
        });
}

// One part's flight: out along x to the side it lies on, up by 10, and a small
// random turn. The random draws come in the order x offset, then the three angles.
void Platform::PlanBreak(size_t index, const Vector3& p, const glm::mat4& toWorld, const Quaternion& rotation)
{
    const GameObject* part = platformParts[index].Get();
    if (!part) return;
    const engine::Transform* t = part->transform();
    PartFlight& flight = flights_[index];

    // A part straight under the platform (as authored) is placed from the platform's placement.
    const bool child = part->parent() == gameObject();
    const float dx = p.x - (child ? Vector3(toWorld * glm::vec4(t->LocalPosition(), 1)) : t->Position()).x;
    const float d = dx < 0 ? kBreakDistance : -kBreakDistance;
    flight.endWorld.x = p.x + d + static_cast<float>(engine::Random::Range(-2, 2));
    flight.endWorld.y = p.y + kBreakDistance;

    const Vector3 euler = engine::ToEulerDegrees(child ? rotation * t->LocalRotation() : t->Rotation());
    const float ax = static_cast<float>(engine::Random::Range(-40, 40));
    const float ay = static_cast<float>(engine::Random::Range(-40, 40));
    const float az = static_cast<float>(engine::Random::Range(-40, 40));
    // The end rotation is the world Euler angles plus the turn, written as the
    // part's local rotation (as the break has always done it).
    flight.endRotation = glm::normalize(engine::EulerDegrees(euler + Vector3(ax, ay, az)));
}

// The spherical interpolation from start to end rotation, split into what
// stays the same for the whole turn (here) and what changes with it (TurnAt);
// the two give exactly what one call of glm::slerp gives.
void Platform::PlanTurn(PartFlight& f)
{
    f.turnEnd = f.endRotation;
    float cosTheta = glm::dot(f.startRotation, f.endRotation);
    // The short way round: the end as its opposite, which is the same rotation.
    if (cosTheta < 0.0f) {
        f.turnEnd = -f.endRotation;
        cosTheta = -cosTheta;
    }
    f.turnLinear = cosTheta > 1.0f - glm::epsilon<float>();
    f.turnAngle = f.turnLinear ? 0.0f : std::acos(cosTheta);
    f.turnAngleSine = std::sin(f.turnAngle);
}

Quaternion Platform::TurnAt(const PartFlight& f, float turn)
{
    const Quaternion& x = f.startRotation;
    const Quaternion& z = f.turnEnd;
    if (f.turnLinear)
        return Quaternion(
            glm::mix(x.w, z.w, turn), glm::mix(x.x, z.x, turn), glm::mix(x.y, z.y, turn), glm::mix(x.z, z.z, turn));
    return (std::sin((1.0f - turn) * f.turnAngle) * x + std::sin(turn * f.turnAngle) * z) / f.turnAngleSine;
}

// Progress 0..1 of the 1 s break, linear in time: kept with the platform's
// placement at that moment (the tower turns under the flight).
void Platform::FlyParts(float progress)
{
    breakProgress_ = progress;
    if (keptCount_ == keptSteps_.size()) SettlePoses();
    keptSteps_[keptCount_++] = {transform()->LocalToWorld(), progress};
    engine::DeferredPoses::Join(this, this);
}

namespace {

// Four floats that the processor adds and multiplies with one instruction
// where it can (a vector type of GCC and Clang); each lane is plain float
// arithmetic, the same as one float's.
using Lanes = float __attribute__((vector_size(16)));
constexpr size_t kLanes = 4;

Lanes Splat(float value) { return Lanes{value, value, value, value}; }

// glm::inverse of a 4 x 4 matrix, its very sums in its very order, the
// four-wide ones done four at a time.
glm::mat4 Inverse(const glm::mat4& m)
{
    const float c00 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    const float c02 = m[1][2] * m[3][3] - m[3][2] * m[1][3];
    const float c03 = m[1][2] * m[2][3] - m[2][2] * m[1][3];
    const float c04 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    const float c06 = m[1][1] * m[3][3] - m[3][1] * m[1][3];
    const float c07 = m[1][1] * m[2][3] - m[2][1] * m[1][3];
    const float c08 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    const float c10 = m[1][1] * m[3][2] - m[3][1] * m[1][2];
    const float c11 = m[1][1] * m[2][2] - m[2][1] * m[1][2];
    const float c12 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    const float c14 = m[1][0] * m[3][3] - m[3][0] * m[1][3];
    const float c15 = m[1][0] * m[2][3] - m[2][0] * m[1][3];
    const float c16 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    const float c18 = m[1][0] * m[3][2] - m[3][0] * m[1][2];
    const float c19 = m[1][0] * m[2][2] - m[2][0] * m[1][2];
    const float c20 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    const float c22 = m[1][0] * m[3][1] - m[3][0] * m[1][1];
    const float c23 = m[1][0] * m[2][1] - m[2][0] * m[1][1];
    const Lanes fac0{c00, c00, c02, c03}, fac1{c04, c04, c06, c07}, fac2{c08, c08, c10, c11};
    const Lanes fac3{c12, c12, c14, c15}, fac4{c16, c16, c18, c19}, fac5{c20, c20, c22, c23};
    const Lanes vec0{m[1][0], m[0][0], m[0][0], m[0][0]}, vec1{m[1][1], m[0][1], m[0][1], m[0][1]};
    const Lanes vec2{m[1][2], m[0][2], m[0][2], m[0][2]}, vec3{m[1][3], m[0][3], m[0][3], m[0][3]};
    const Lanes signA{+1, -1, +1, -1}, signB{-1, +1, -1, +1};
    const std::array<Lanes, 4> inverse
        = {(vec1 * fac0 - vec2 * fac1 + vec3 * fac2) * signA, (vec0 * fac0 - vec2 * fac3 + vec3 * fac4) * signB,
            (vec0 * fac1 - vec1 * fac3 + vec3 * fac5) * signA, (vec0 * fac2 - vec1 * fac4 + vec2 * fac5) * signB};
    const Lanes row0{inverse[0][0], inverse[1][0], inverse[2][0], inverse[3][0]};
    const Lanes dot0 = Lanes{m[0][0], m[0][1], m[0][2], m[0][3]} * row0;
    const Lanes oneOverDeterminant = Splat(1.0f / ((dot0[0] + dot0[1]) + (dot0[2] + dot0[3])));
    glm::mat4 result;
    for (int c = 0; c < 4; ++c) {
        const Lanes column = inverse[static_cast<size_t>(c)] * oneOverDeterminant;
        result[c] = glm::vec4(column[0], column[1], column[2], column[3]);
    }
    return result;
}

}  // namespace

void Platform::DropKeptSteps()
{
    engine::DeferredPoses::Leave(this);
    keptCount_ = 0;
}

// The kept steps one after another, as if each had been written when it came:
// a part's world z follows where the last step left it, x and y follow the
// curve, and only the last step's turn shows.
void Platform::SettlePoses()
{
    engine::DeferredPoses::Leave(this);
    if (keptCount_ == 0) return;
    std::array<glm::mat4, kKeptSteps> toLocal;
    std::array<float, kKeptSteps> move;
    for (size_t k = 0; k < keptCount_; ++k) {
        toLocal[k] = Inverse(keptSteps_[k].toWorld);
        move[k] = engine::EaseEvaluate(engine::kDefaultEase, keptSteps_[k].progress);
    }
    if (!flightStarted_) {
        // Start values are taken when the flight first moves, as animations take theirs.
        flightStarted_ = true;
        const glm::mat4& toWorld = keptSteps_[0].toWorld;
        for (size_t i = 0; i < flights_.size(); ++i) {
            if (const GameObject* part = platformParts[i].Get()) {
                flights_[i].startWorld = Vector3(toWorld * glm::vec4(part->transform()->LocalPosition(), 1));
                flights_[i].startRotation = glm::normalize(part->transform()->LocalRotation());
                PlanTurn(flights_[i]);
            }
        }
    }
    const float last = keptSteps_[keptCount_ - 1].progress;
    const float turn = engine::EaseEvaluate(engine::kDefaultEase, std::min(last * kBreakTime / kBreakTurnTime, 1.0f));
    // Four parts at a time, one in each lane: every lane does the very sums
    // one part alone would, so each part lands where it did when flown alone.
    for (size_t first = 0; first < flights_.size(); first += kLanes) {
        std::array<engine::Transform*, kLanes> parts{};
        Lanes startX{}, spanX{}, startY{}, spanY{}, x{}, y{}, z{};
        for (size_t lane = 0; lane < kLanes && first + lane < flights_.size(); ++lane) {
            GameObject* part = platformParts[first + lane].Get();
            if (!part) continue;
            parts[lane] = part->transform();
            const PartFlight& f = flights_[first + lane];
            startX[lane] = f.startWorld.x;
            spanX[lane] = f.endWorld.x - f.startWorld.x;
            startY[lane] = f.startWorld.y;
            spanY[lane] = f.endWorld.y - f.startWorld.y;
            const Vector3& local = parts[lane]->LocalPosition();
            x[lane] = local.x;
            y[lane] = local.y;
            z[lane] = local.z;
        }
        for (size_t k = 0; k < keptCount_; ++k) {
            // A part's world z follows its local placement through the step's
            // placement; the local placement is then the world one brought
            // back, summed in the order a full matrix product sums.
            const glm::mat4& w = keptSteps_[k].toWorld;
            const glm::mat4& l = toLocal[k];
            const Lanes worldX = startX + spanX * Splat(move[k]);
            const Lanes worldY = startY + spanY * Splat(move[k]);
            const Lanes worldZ = (Splat(w[0][2]) * x + Splat(w[1][2]) * y) + (Splat(w[2][2]) * z + Splat(w[3][2]));
            x = (Splat(l[0][0]) * worldX + Splat(l[1][0]) * worldY) + (Splat(l[2][0]) * worldZ + Splat(l[3][0]));
            y = (Splat(l[0][1]) * worldX + Splat(l[1][1]) * worldY) + (Splat(l[2][1]) * worldZ + Splat(l[3][1]));
            z = (Splat(l[0][2]) * worldX + Splat(l[1][2]) * worldY) + (Splat(l[2][2]) * worldZ + Splat(l[3][2]));
        }
        for (size_t lane = 0; lane < kLanes; ++lane) {
            engine::Transform* t = parts[lane];
            if (!t) continue;
            const PartFlight& f = flights_[first + lane];
            t->SetLocalPosition(Vector3(x[lane], y[lane], z[lane]));
            t->SetLocalRotation(turn >= 1.0f ? f.endRotation : TurnAt(f, turn));
        }
    }
    keptCount_ = 0;
}

}  // namespace Zorbel
