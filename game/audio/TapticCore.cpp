/*
 * Turns a requested kind into an engine haptic call, provided the stored support flag allows it.
 * Awake publishes the instance, Start reads the flag into _tapticSupported, and Taptic tests that
 * flag, then the kind, before it logs and plays. Until Start has run the flag is false, so earlier
 * requests are dropped without a log line.
 */
#include "game/audio/TapticCore.h"

#include "engine/core/Log.h"
#include "engine/services/Haptics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/common/UniqueInstance.h"
#include "game/data/PrefsKeys.h"

namespace Quillon::Dunmere {

namespace {

engine::Haptics::Feedback FeedbackOf(TapticCore::TapticType tapticType) {
    using Feedback = engine::Haptics::Feedback;
    // Error leaves the switch by its break, so the return below serves both it and a value outside
    // the enum.
    switch (tapticType) {
        case TapticCore::TapticType::Light:
            return Feedback::ImpactLight;
        case TapticCore::TapticType::Medium:
            return Feedback::ImpactMedium;
        case TapticCore::TapticType::Heavy:
            return Feedback::ImpactHeavy;
        case TapticCore::TapticType::Success:
            return Feedback::NotificationSuccess;
        case TapticCore::TapticType::Warning:
            return Feedback::NotificationWarning;
        case TapticCore::TapticType::Error:
            break;
    }
    return Feedback::NotificationError;
}

}  // namespace

const char* TapticCore::TypeName(TapticType tapticType) {
    switch (tapticType) {
        case TapticType::Light:
            return "Light";
        case TapticType::Medium:
            return "Medium";
        case TapticType::Heavy:
            return "Heavy";
        case TapticType::Success:
            return "Success";
        case TapticType::Warning:
            return "Warning";
        case TapticType::Error:
            return "Error";
    }
    return nullptr;
}

void TapticCore::Taptic(TapticType tapticType) {
    if (!_tapticSupported) return;
    const char* kind = TypeName(tapticType);
    // A kind cast from an out-of-range number has no name and stops here, before FeedbackOf could
    // play it as an error.
    if (!kind) return;
    engine::Debug::Log(kind);
    // A controller with rumble stands in for the phone's haptics engine.
    engine::Haptics::Play(FeedbackOf(tapticType));
}

void TapticCore::TapticLight() {
    Taptic(TapticType::Light);
}

void TapticCore::Awake() {
    UniqueInstanceOf<TapticCore>() = this;
}

void TapticCore::Start() {
    CheckUniqueInstance(UniqueInstanceOf<TapticCore>(), this);
    // Only a stored 1 turns haptics on; a missing key reads as 0 and leaves them off.
    _tapticSupported = engine::PlayerPrefs::GetInt(PrefsKeys::TapticSupported, 0) == 1;
}

void TapticCore::OnDestroy() {
    ReleaseUniqueInstance(UniqueInstanceOf<TapticCore>(), this);
}

void TapticCore::Reflect(engine::TypeBuilder<TapticCore>& t) {
    t.Operation("Taptic", &TapticCore::Taptic);
    t.Operation("TapticLight", &TapticCore::TapticLight);
}

ENGINE_REGISTER_COMPONENT(TapticCore);
ENGINE_REGISTER_ENUM(
    TapticCore::TapticType,
    {{"Light", 0}, {"Medium", 1}, {"Heavy", 2}, {"Success", 3}, {"Warning", 4}, {"Error", 5}});

}  // namespace Quillon::Dunmere
