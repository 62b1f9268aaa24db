// Checkpoint flags: the player plants up to two per attempt where the
// character stands; while one stands, every respawn starts there with the
// running direction and surface angle the character had when it was planted.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/data/Template.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class PlayerGroundNormalScanner;
class PlayerMoveController;

class FlagManager : public engine::Component {
public:
    static constexpr int kFlagsPerAttempt = 2;

    static FlagManager* Instance() { return UniqueInstanceOf<FlagManager>(); }

    bool Flagging() const { return _flagging; }
    int FlagCount() const { return _flagCount; }
    bool Reverse() const { return _reverse; }
    float RotateAngle() const { return _rotateAngle; }
    const engine::Vector3& FlagPosition() const { return _flagPosition; }
    // The marker that stands now, or null.
    engine::GameObject* CurrentFlagObject() const { return _currentFlagObject.Get(); }

    void SetFlag();
    // Removing a flag does not give it back.
    void ClearFlag();
    void ResetFlag();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<FlagManager>& t);

private:
    // Remembers the character's pose; false (with an error line) without one.
    bool TakeCurrentPlayer();
    void PlantMarker();
    void DestroyFlagObject();

    engine::Ref<PlayerMoveController> _moveController;
    engine::Ref<PlayerGroundNormalScanner> _normalScanner;
    engine::Ref<engine::Template> _flagObject;
    engine::Ref<engine::GameObject> _currentFlagObject;
    engine::Ref<engine::Template> _flagDestroyFX;
    engine::Ref<engine::Template> _reverseFlagDestroyFX;
    bool _flagging = false;
    int _flagCount = kFlagsPerAttempt;
    bool _reverse = false;
    float _rotateAngle = 0;
    engine::Vector3 _flagPosition;
};

}  // namespace Quillon::Dunmere
