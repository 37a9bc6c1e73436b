#pragma once
// One ring of the tower. Its parts (segments) are children authored in the
// template; each part's element byte makes it breakable (0: the default
// material tinted with the platform colour, tag "Untagged") or an obstacle
// (1: the obstacle material, no tint, tag "Obstacle"); the ball's death test
// looks for that tag below it.
//
// Platforms are pooled: Init makes a fresh platform of any object this
// component sits on, also one that broke before (its parts are put back at
// their authored placement and their colliders switched on again).
//
// Animations (the obstacle pulse and the break) are tagged with this
// component and advance in the physics step, where the tower also turns.
//
// The flying parts collide with nothing, so the break keeps its steps and
// writes them into the parts only when they are looked at: before a drawing,
// or when the platform breaks again. The flight's end does not write them (the
// platform is switched off then), and a reset puts the parts back without.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/deferred_poses.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "game/tower/level.h"

namespace Zorbel {

class Platform : public engine::Component, public engine::PoseOwner {
public:
    static constexpr engine::Vector3 SCALE_POSITION{1.4f, 1.0f, 1.4f};
    static constexpr float kPulseHalfTime = 0.15f;
    static constexpr float kBreakTime = 1.0f;
    static constexpr float kBreakTurnTime = 0.4f;
    static constexpr float kBreakDistance = 10.0f;

    int platformIndex = 0;
    // Editor data: the segments in element order.
    std::vector<engine::Handle<engine::GameObject>> platformParts;
    // Looked up once at creation, one per part.
    std::vector<engine::Handle<engine::Collider>> platformColliders;
    std::vector<engine::Handle<engine::MeshRenderer>> platformRenderer;
    std::vector<engine::Vector3> defaultPositions;
    std::vector<engine::Quaternion> defaultRotations;
    engine::MaterialPropertyBlock materialPropertyBlock;
    float pitchValue = 0;
    bool isInitted = false;

    Platform() = default;
    Platform(const Platform& other);
    ~Platform() override;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;
    void Awake() override { InitializeComponent(); }
    // Its animations run in the tower's physics step; it has no step of its own.
    bool StepsEachFrame() const override { return false; }

    void InitializeComponent();
    // Marks and colours the parts from the element bytes (bytes other than 0
    // and 1 leave their part as it was). More bytes than parts is invalid data:
    // logged, and the extra bytes are ignored.
    void Init(int platformIndex, const ByteArray& elements, const engine::Color& platformColor, float pitchValue,
        const engine::MaterialPtr& defaultMaterial, const engine::MaterialPtr& obstacleMaterial);
    // The obstacle pulse: out to 1.4 times the x scale over 0.15 s (back-in), then back to uniform.
    void ScalePlatform();
    void ResetPositions();
    // The break: sound, colliders off, parts thrown out and up; inactive 1 s later.
    void DestructObject();
    // Writes the break's kept steps into the parts.
    void SettlePoses() override;

private:
    // The break of all parts runs as one animation of this platform: its
    // progress drives every part's world x and y (1 s) and local rotation
    // (0.4 s) along the library's default curve, as one animation per part and
    // value would, but with the platform's placement worked out once per step.
    struct PartFlight {
        engine::Vector3 endWorld{0};  // x and y: where the part flies to
        engine::Vector3 startWorld{0};  // x and y: read when the flight starts
        engine::Quaternion startRotation{1, 0, 0, 0};
        engine::Quaternion endRotation{1, 0, 0, 0};
        // The turn's spherical interpolation, worked out once when the flight
        // starts rather than at every step: the end on the start's side of
        // the sphere, the angle between them and its sine.
        engine::Quaternion turnEnd{1, 0, 0, 0};
        float turnAngle = 0;
        float turnAngleSine = 0;
        bool turnLinear = true;  // start and end (nearly) alike: a straight mix
    };
    static void PlanTurn(PartFlight& flight);
    static engine::Quaternion TurnAt(const PartFlight& flight, float turn);
    void PlanBreak(size_t part, const engine::Vector3& platformPosition, const glm::mat4& platformToWorld,
        const engine::Quaternion& platformRotation);
    // One step of the break as the tween gives it: kept, and flown when settled.
    void FlyParts(float progress);
    // Forgets the kept steps (the parts are about to be put back anyway).
    void DropKeptSteps();

    // What a step of the flight depends on besides the parts themselves.
    struct FlightStep {
        glm::mat4 toWorld{1};  // the platform's placement at the step
        float progress = 0;
    };
    // Room for a whole break at the usual physics step (1 s at 0.02 s), so
    // that headless, where nothing is drawn, a flight is never worked out.
    static constexpr size_t kKeptSteps = 64;

    std::vector<PartFlight> flights_;
    std::array<FlightStep, kKeptSteps> keptSteps_{};
    size_t keptCount_ = 0;
    float breakProgress_ = 0;
    bool flightStarted_ = false;
};

}  // namespace Zorbel
