#include "game/stage/Orb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/level/ScoreManager.h"
#include "game/player/PlayerEffectManager.h"

namespace Quillon::Dunmere {

void Orb::OnTriggerEnter2D(engine::Collider2D& other) {
    // Two of the character's colliders entering in one step still make one orb.
    if (_taken) return;
    auto* effects = other.gameObject().GetComponent<PlayerEffectManager>();
    if (!effects) {
        // Only the character should reach orb triggers; anything else is a
        // layer set-up fault and earns nothing.
        engine::Debug::LogError("Orb on '" + name() + "': '" + other.gameObject().name() +
                                "' entered but is not the character");
        return;
    }
    _taken = true;
    if (ScoreManager* score = ScoreManager::Instance())
        score->AddOrb(kScore);
    else
        engine::Debug::LogError("Orb on '" + name() + "': no ScoreManager in the scene to score");
    effects->EmitGainEffect();
    if (DestroyableObject* target = _destroyTarget.Get())
        target->DestroyObject(DestroyableObject::DestroyType::Used);
    else
        engine::Debug::LogError("Orb on '" + name() + "' has no _destroyTarget to remove");
}

void Orb::Reflect(engine::TypeBuilder<Orb>& t) {
    t.Field("_destroyTarget", &Orb::_destroyTarget);
}

ENGINE_REGISTER_COMPONENT(Orb);

}  // namespace Quillon::Dunmere
