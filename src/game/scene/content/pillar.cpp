/*
 * Builds the tower's central column as a holder with one mesh object below it. The holder fixes
 * the top and the scale, so the column can be lengthened by its own y scale alone.
 */
#include "game/scene/content/pillar.h"

#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/scene/content/content_layout.h"
#include "game/scene/content/platform_materials.h"

namespace Zorbel::Content {

namespace {
// The column's top stands this far above the top platform's centre (above its upper face).
constexpr float kTopClearance = 0.3f;
}  // namespace

Pillar BuildPillar(engine::GameObject* parent)
{
    Pillar pillar;
    pillar.holder = engine::GameObject::Create("PillarHolder", parent);
    // Half scale makes one unit of the column's y scale 0.5 long, the spacing between platforms.
    pillar.holder->transform()->SetLocalScale({1, 0.5f, 1});
    pillar.holder->transform()->SetLocalPosition({0, kTopClearance, 0});
    pillar.column = engine::GameObject::Create("Pillar", pillar.holder);

    auto mesh = std::make_shared<engine::Mesh>("Pillar");
    // Moving the cylinder down by half its height puts its top at the origin, so stretching it
    // extends it downwards only.
    mesh->Append(*engine::MeshBuilders::Cylinder(kPillarRadius, 1.0f, 32),
        glm::translate(glm::mat4(1.0f), engine::Vector3(0, -0.5f, 0)));
    pillar.column->AddComponent<engine::MeshRenderer>(mesh, MakePillarMaterial());
    return pillar;
}

}  // namespace Zorbel::Content
