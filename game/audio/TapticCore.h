// The scene's one gate for haptic requests: a request of a kind goes through
// only on devices the title scene marked as supporting haptics.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Reflect.h"
#include "game/common/UniqueInstance.h"

namespace Quillon::Dunmere {

class TapticCore : public engine::Component {
public:
    enum class TapticType : int32_t {
        Light = 0,
        Medium = 1,
        Heavy = 2,
        Success = 3,
        Warning = 4,
        Error = 5,
    };

    static TapticCore* Instance() { return UniqueInstanceOf<TapticCore>(); }
    // The kind's name as the log writes it, or null for a value outside the six.
    static const char* TypeName(TapticType tapticType);

    bool TapticSupported() const { return _tapticSupported; }

    void Taptic(TapticType tapticType);
    void TapticLight();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<TapticCore>& t);

private:
    bool _tapticSupported = false;
};

}  // namespace Quillon::Dunmere
