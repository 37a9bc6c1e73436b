/*
 * Answers the tower's resource queries from the current registry, looked up again on each call, so
 * a registry that is replaced or removed takes effect at the next query. Without one, materials
 * are null and the speed is the default.
 */
#include "game/ball/ball_tower_resources.h"

#include "game/ball/player_controller.h"
#include "game/resources/res_zorbel.h"

namespace Zorbel {
namespace {

class RegistryTowerResources : public TowerResources {
public:
    engine::MaterialPtr PlatformMaterialDefault() const override
    {
        return ResZorbel::Instance ? ResZorbel::Instance->PlatformMaterialDefault : nullptr;
    }
    engine::MaterialPtr PlatformMaterialObstacle() const override
    {
        return ResZorbel::Instance ? ResZorbel::Instance->PlatformMaterialObstacle : nullptr;
    }
    float PlatformsRotationSpeed() const override
    {
        const ResZorbel* registry = ResZorbel::Instance.Get();
        return registry && registry->projectData ? registry->projectData->platformsRotationSpeed
                                                 : kDefaultRotationSpeed;
    }
    void PlayDestructSound(float pitchValue) const override { PlayerController::PlayDestructSound(pitchValue); }
};

}  // namespace

const TowerResources& BallTowerResources()
{
    // One instance for the whole process, so its address can be compared to tell whether these
    // resources are the installed ones.
    static const RegistryTowerResources resources;
    return resources;
}

}  // namespace Zorbel
