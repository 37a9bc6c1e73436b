/*
 * Publishes the registry through Instance and remaps its handles from a clone map.
 */
#include "game/resources/res_zorbel.h"

#include "engine/core/scene.h"

namespace Zorbel {

void ResZorbel::SetInstance(ResZorbel* i)
{
    if (!Instance) Instance = i;
}

void ResZorbel::Awake() { Instance = this; }

void ResZorbel::RemapReferences(const engine::CloneMap& map)
{
    // Listed by hand: a new handle field must be added here, while clips and materials stay
    // shared.
    for (engine::Handle<engine::GameObject>* field : {&layDlgSet, &layDlgGameRevive, &layDlgGameOver, &layDlgGameWin,
             &layDlgGameGift, &layActors, &layDlgLuckyActor, &layDlgLeave, &actorParent, &destructedParent}) {
        map.Remap(*field);
    }
    map.Remap(sPlayerTouch);
    map.Remap(sPlatDestruct);
}

}  // namespace Zorbel
