#include "game/scene/content/platform_templates.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/scene/content/content_layout.h"
#include "game/tower/platform.h"

namespace Zorbel::Content {
namespace {

using engine::GameObject;
using engine::MeshPtr;
using engine::Vector3;

enum class RingStyle { Plain, Petal, Gear };

RingStyle StyleOf(std::string_view name)
{
    if (name.starts_with("Petal")) return RingStyle::Petal;
    if (name.starts_with("Gear")) return RingStyle::Gear;
    return RingStyle::Plain;
}

// One segment's solid: a wedge `width` degrees wide centred on +z, moved so
// the middle of its box is the origin (the part's own position then says where
// the segment lies, and the break throws it from there).
struct SegmentShape {
    MeshPtr mesh;
    // The collider: a box as wide as the wedge where the ball's test spot
    // passes (radius |kBallZ|), as deep as the ring and as thick. A box is
    // several times cheaper for the physics world than the wedge's hull, and
    // at the ball's radius it covers the same angles.
    Vector3 boxSize{0};
    float centreRadius = 0;
};

SegmentShape MakeSegment(float width, float inner, float outer)
{
    engine::MeshBuilders::RingWedge wedge;
    wedge.innerRadius = inner;
    wedge.outerRadius = outer;
    wedge.height = kRingThickness;
    wedge.angleStart = -width / 2;
    wedge.angleEnd = width / 2;
    wedge.subdivisions = std::max(2, static_cast<int>(width / 6.0f));
    const MeshPtr raw = engine::MeshBuilders::Wedge(wedge);
    const Vector3 centre = raw->ComputeBounds().Center();

    SegmentShape shape;
    shape.centreRadius = centre.z;
    shape.mesh = std::make_shared<engine::Mesh>("Segment");
    shape.mesh->Append(*raw, glm::translate(glm::mat4(1.0f), -centre));
    const float ballRadius = std::abs(kBallZ);
    const float halfAngle = glm::radians(width / 2);
    const float boxWidth = 2.0f * ballRadius * std::sin(halfAngle);
    shape.boxSize = {boxWidth, kRingThickness, outer - inner};
    return shape;
}

}  // namespace

void BuildPlatformRing(GameObject* root, const LevelPlatformType& type, const engine::MaterialPtr& material)
{
    const int n = std::max(1, type.elementsAmount);
    const RingStyle style = StyleOf(type.name);
    const float step = 360.0f / static_cast<float>(n);
    const float gap = style == RingStyle::Petal ? 3.0f : 1.2f;
    const float petalOuter = style == RingStyle::Petal ? kGearToothRadius : kRingOuterRadius;

    const SegmentShape plain = MakeSegment(step - gap, kRingInnerRadius, petalOuter);
    const SegmentShape tooth
        = style == RingStyle::Gear ? MakeSegment(step - gap, kRingInnerRadius, kGearToothRadius) : plain;

    auto* platform = root->AddComponent<Platform>();
    for (int i = 0; i < n; ++i) {
        const SegmentShape& shape = style == RingStyle::Gear && i % 2 == 1 ? tooth : plain;
        const float angle = step * (static_cast<float>(i) + 0.5f);
        GameObject* part = GameObject::Create("Segment " + std::to_string(i), root);
        const float a = glm::radians(angle);
        part->transform()->SetLocalPosition({shape.centreRadius * std::sin(a), 0, shape.centreRadius * std::cos(a)});
        part->transform()->SetLocalEulerAngles({0, angle, 0});
        part->AddComponent<engine::MeshRenderer>(shape.mesh, material);
        part->AddComponent<engine::BoxCollider>()->SetSize(shape.boxSize);
        platform->platformParts.emplace_back(part);
    }
}

int RegisterPlatformTemplates(const LevelDatabase& database, const engine::MaterialPtr& material)
{
    int count = 0;
    for (const auto& type : database.levelPlatformTypes) {
        if (!type || type->templateObject.empty()) {
            engine::Log::Error("Platform templates: a platform type without a template path is skipped");
            continue;
        }
        engine::Resources::RegisterTemplate(type->templateObject,
            [kept = type, material](GameObject* root) { BuildPlatformRing(root, *kept, material); });
        ++count;
    }
    return count;
}

}  // namespace Zorbel::Content
