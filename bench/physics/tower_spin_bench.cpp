// One physics step of the game's tower: 49 live platforms of 16 segment
// colliders, all turning with their container, plus the ball's one small
// sphere query. Reports the time per step and heap allocations per step.
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPlatforms = 49;
constexpr int kSegments = 16;
constexpr float kStep = 0.02f;
constexpr float kDegreesPerSecond = 60;

enum class Segment { Box, Hull };

// A ring sector from radius 0.6 to 1.8, 0.2 thick, in the platform's space, pointing along +x.
std::vector<Vector3> WedgePoints()
{
    std::vector<Vector3> points;
    // Half of one segment's angle: 180 / 16 = 11.25 degrees, so a wedge spans 22.5 and 16 of them
    // close the ring. Two radii, two angles and two heights give its 8 corners.
    const float half = glm::radians(180.0f / kSegments);
    for (float r : {0.6f, 1.8f})
        for (float a : {-half, half})
            for (float y : {-0.1f, 0.1f}) points.push_back({r * std::cos(a), y, r * std::sin(a)});
    return points;
}

// Builds container, platforms and parts as a three-level hierarchy, so turning the returned
// container carries all 784 colliders with it.
GameObject* BuildTower(Segment kind)
{
    GameObject* container = GameObject::Create("platformsContainer");
    const std::vector<Vector3> wedge = WedgePoints();
    for (int p = 0; p < kPlatforms; ++p) {
        GameObject* platform = GameObject::Create("platform", container);
        // Platforms stand 0.5 apart from height 0 up to 24, each turned 7 degrees further than the
        // one below.
        platform->transform()->SetLocalPosition({0, 0.5f * p, 0});
        platform->transform()->SetLocalRotation(engine::EulerDegrees(0, 7.0f * p, 0));
        for (int s = 0; s < kSegments; ++s) {
            GameObject* part = GameObject::Create("part", platform);
            part->transform()->SetLocalRotation(engine::EulerDegrees(0, 360.0f / kSegments * s, 0));
            // Segments 0, 4, 8 and 12 are obstacles: four per platform, which gives the ball's
            // query tags to tell apart.
            if (s % 4 == 0) part->SetTag("Obstacle");
            if (kind == Segment::Box) {
                // A box is centred on its part, so the part moves out to radius 1.2, the middle of
                // 0.6 to 1.8, along its own turned x axis. The hull's points already lie at their
                // radius, so its part stays at the centre.
                part->transform()->SetLocalPosition(part->transform()->LocalRotation() * Vector3(1.2f, 0, 0));
                part->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.2f, 0.45f});
            } else {
                part->AddComponent<engine::ConvexHullCollider>()->SetPoints(wedge);
            }
        }
    }
    return container;
}

// Pieces start at height 24.8, above the top platform at 24, each a little further out than the
// last. The impulse is centred below them at 24.5. With zero pieces the tower is left without
// rigid bodies.
void AddBrokenBall(int pieces)
{
    for (int i = 0; i < pieces; ++i) {
        GameObject* piece = GameObject::Create("piece");
        piece->transform()->SetLocalPosition({1.2f + 0.05f * i, 0.5f * kPlatforms + 0.3f, 0.02f * i});
        piece->AddComponent<engine::SphereCollider>()->SetRadius(0.08f);
        piece->AddComponent<engine::Rigidbody>()->AddExplosionForce(
            5, {1.2f, 0.5f * kPlatforms, 0}, 10, 0, engine::ForceMode::Impulse);
    }
}

// Shared body of the tower benchmarks: builds a fresh tower, warms it up, then times the same step
// while counting allocations. The library may call a benchmark several times to settle its
// iteration count, so scene and world are emptied on entry as well as at the end.
void TowerStep(benchmark::State& state, Segment kind, int pieces, bool spin = true)
{
    engine::Scene::Current().Clear();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.Reset();
    GameObject* container = BuildTower(kind);
    AddBrokenBall(pieces);
    std::vector<engine::Collider*> hits;
    // Room set aside up front, so that growing this list does not show up as an allocation of the
    // step.
    hits.reserve(64);
    float angle = 0;
    int obstacles = 0;
    // In the middle of the ring at the top platform's height, 0.5 * 48 = 24, so the query has
    // segments to find.
    const Vector3 ball{1.2f, 0.5f * (kPlatforms - 1), 0};

    auto step = [&] {
        // 60 * 0.02 = 1.2 degrees a step, a full turn in 300 steps. Without spin the rotation is
        // still set, to the same value, so both variants make the same calls.
        if (spin) angle += kDegreesPerSecond * kStep;
        container->transform()->SetLocalRotation(engine::EulerDegrees(0, angle, 0));
        world.Step(kStep);
        engine::Physics::OverlapSphere(ball, 0.1f, hits);
        for (engine::Collider* c : hits) obstacles += c->CompareTag("Obstacle") ? 1 : 0;
    };
    for (int i = 0; i < 100; ++i) step();  // warm: the world's arrays have grown

    // Read after the warm-up, so the growth of the first 100 steps stays out of the figure.
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(hits.data());
    }
    const uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // Both counts must be read before the scene is cleared and the world reset below.
    state.counters["colliders"] = world.ColliderCount();
    state.counters["bodies"] = world.BodyCount();
    // Uses the sum, so the compiler cannot drop the tag comparisons as dead work.
    benchmark::DoNotOptimize(obstacles);
    engine::Scene::Current().Clear();
    world.Reset();
}

// A platform broken and brought back from the pool: its 16 colliders switched
// off, then on again at a new height, with the ball's query in between.
void BM_PlatformReuse(benchmark::State& state)
{
    engine::Scene::Current().Clear();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.Reset();
    GameObject* container = BuildTower(Segment::Hull);
    std::vector<engine::Collider*> hits;
    hits.reserve(64);
    int next = 0;
    auto cycle = [&] {
        // Takes the platforms in turn, starting over at the first after 49 cycles.
        GameObject* platform = container->GetChild(next++ % kPlatforms);
        for (int s = 0; s < platform->ChildCount(); ++s)
            platform->GetChild(s)->GetComponent<engine::Collider>()->SetEnabled(false);
        // Runs while the platform's colliders are off, so the world has to answer between the two
        // switches and cannot treat them as one change that cancels out.
        engine::Physics::OverlapSphere({1.2f, 0, 0}, 0.1f, hits);
        for (int s = 0; s < platform->ChildCount(); ++s)
            platform->GetChild(s)->GetComponent<engine::Collider>()->SetEnabled(true);
        world.Step(kStep);
    };
    // 98 cycles, so each platform has been switched off and on twice before counting starts.
    for (int i = 0; i < 2 * kPlatforms; ++i) cycle();
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) cycle();
    state.counters["allocs_per_reuse"]
        = static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
    engine::Scene::Current().Clear();
    world.Reset();
}
BENCHMARK(BM_PlatformReuse)->Unit(benchmark::kMicrosecond);

void BM_TowerOfBoxes(benchmark::State& state) { TowerStep(state, Segment::Box, 0); }
void BM_TowerOfHulls(benchmark::State& state) { TowerStep(state, Segment::Hull, 0); }
// After a death: the broken ball's pieces fly and fall onto the turning tower.
void BM_TowerOfHullsWithBrokenBall(benchmark::State& state) { TowerStep(state, Segment::Hull, 20); }

// The floor: the same tower standing still (only the walk over the colliders is left).
void BM_StillTowerOfBoxes(benchmark::State& state) { TowerStep(state, Segment::Box, 0, false); }

BENCHMARK(BM_TowerOfBoxes)->Unit(benchmark::kMicrosecond);
// Set against the turning boxes, the difference is what the movement of the colliders costs.
BENCHMARK(BM_StillTowerOfBoxes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TowerOfHulls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TowerOfHullsWithBrokenBall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
