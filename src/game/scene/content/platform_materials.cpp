/*
 * Builds the tower's lit materials in code. Each Make function returns a fresh material that its
 * caller shares in owning, and ApplyPlatformMaterials stores the two platform ones in the
 * registry; the pillar's is left to whoever asks for it.
 */
#include "game/scene/content/platform_materials.h"

#include "game/resources/res_zorbel.h"

namespace Zorbel::Content {

engine::MaterialPtr MakePlatformMaterialDefault()
{
    auto material = std::make_shared<engine::Material>(
        "PlatformMaterialDefault", engine::ShaderKind::Lit, engine::Color::White());
    material->SetGlossiness(0.75f);
    material->SetSpecular(0.45f);
    return material;
}

engine::MaterialPtr MakePlatformMaterialObstacle()
{
    // #1C1C22
    auto material = std::make_shared<engine::Material>("PlatformMaterialObstacle", engine::ShaderKind::Lit,
        engine::Color(0x1C / 255.0f, 0x1C / 255.0f, 0x22 / 255.0f, 1.0f));
    material->SetGlossiness(0.95f);
    material->SetSpecular(1.0f);
    return material;
}

engine::MaterialPtr MakePillarMaterial()
{
    // #F4F4F4
    const float v = 0xF4 / 255.0f;
    auto material = std::make_shared<engine::Material>("Pillar", engine::ShaderKind::Lit, engine::Color(v, v, v, 1));
    material->SetGlossiness(0.4f);
    material->SetSpecular(0.2f);
    return material;
}

void ApplyPlatformMaterials(ResZorbel& registry)
{
    // Replaces the pointers the registry held. Code that copied the earlier ones keeps the old
    // materials, so this has to run before they are handed out.
    registry.PlatformMaterialDefault = MakePlatformMaterialDefault();
    registry.PlatformMaterialObstacle = MakePlatformMaterialObstacle();
}

}  // namespace Zorbel::Content
