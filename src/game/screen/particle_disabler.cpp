/*
 * Polls every 0.1 s from each enabling and switches the object off once its particles are dead;
 * with no particle system it stays on.
 */
#include "game/screen/particle_disabler.h"

namespace Zorbel {

void ParticleDisabler::OnEnable()
{
    ps = gameObject()->GetComponent<engine::ParticleSystem>();
    StartCoroutine(CheckIfAlive());
}

engine::Routine ParticleDisabler::CheckIfAlive()
{
    engine::WaitForSeconds checkDelay(0.1f);
    while (ps) {
        co_await checkDelay;
        if (ps && !ps->IsAlive(true)) {
            gameObject()->SetActive(false);  // also ends this routine
            co_return;
        }
    }
}

}  // namespace Zorbel
