/*
 * Feeds the position, rotation and velocities of the rigid bodies found under the scene's roots
 * into one BitHash, then the body count, then four draws from the random state. The scene is taken
 * as const.
 */
#include "support/WorldHash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/services/Random.h"
#include "support/BitHash.h"

namespace testing_support {

uint64_t WorldHash(const engine::Scene& scene) {
    BitHash hash;
    uint32_t bodies = 0;
    for (const engine::GameObject* root : scene.GetRootGameObjects())
        for (const engine::Rigidbody2D* body :
             root->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
            const engine::Vector2 position = body->position(), velocity = body->velocity();
            hash.Add(position.x);
            hash.Add(position.y);
            hash.Add(body->rotation());
            hash.Add(velocity.x);
            hash.Add(velocity.y);
            hash.Add(body->angularVelocity());
            ++bodies;
        }
    // The count goes in after the bodies, so a scene without any still adds a zero here.
    hash.Add(bodies);
    // The source's state is its own; a copy's next draws stand for it.
    engine::RandomState next = engine::Random::state();
    for (int i = 0; i < 4; ++i) hash.Add(next.NextUInt());
    return hash.Value();
}

}  // namespace testing_support
