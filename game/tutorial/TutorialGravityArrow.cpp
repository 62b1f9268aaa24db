/*
 * Each update puts the arrow on the current character and turns it about z to the move
 * controller's CurrentAngle. Without a character the arrow is moved away and not deactivated, so
 * its Update can go on looking for the next one.
 */
#include "game/tutorial/TutorialGravityArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameCore.h"
#include "game/player/PlayerMoveController.h"

namespace Quillon::Dunmere {

namespace {
// Far above the stage, where no camera looks.
constexpr engine::Vector3 kOutOfView{0, 1000, 0};
}  // namespace

void TutorialGravityArrow::Update() {
    const GameCore* core = GameCore::Instance();
    const engine::GameObject* player = core ? core->CurrentPlayer() : nullptr;
    const auto* controller = player ? player->GetComponent<PlayerMoveController>() : nullptr;
    if (!controller) {
        transform().SetPosition(kOutOfView);
        return;
    }
    transform().SetEulerAngles({0, 0, controller->CurrentAngle()});
    transform().SetPosition(player->transform().position());
}

// Registers no fields: the arrow finds its character through GameCore, so nothing has to be wired
// in the scene.
void TutorialGravityArrow::Reflect(engine::TypeBuilder<TutorialGravityArrow>&) {}

ENGINE_REGISTER_COMPONENT(TutorialGravityArrow);

}  // namespace Quillon::Dunmere
