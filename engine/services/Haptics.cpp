#include "engine/services/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

Uint16 Motor(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

// The first attached controller with rumble motors, opened on demand and kept
// until it is unplugged.
class GameControllerDevice : public Haptics::Device {
public:
    ~GameControllerDevice() override {
        // After SDL_Quit the controller is already closed and freed.
        if (_controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
            SDL_GameControllerClose(_controller);
    }

    bool Play(const Haptics::Rumble& rumble) override {
        SDL_GameController* controller = FindController();
        if (!controller) return false;
        return SDL_GameControllerRumble(controller, Motor(rumble.lowFrequency),
                                        Motor(rumble.highFrequency),
                                        static_cast<Uint32>(std::max(0, rumble.milliseconds))) == 0;
    }

private:
    bool Ready() {
        // A headless run has no device session: probing the machine's input
        // devices there would make tests depend on what is plugged in.
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        if (_failed) return false;
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Debug::LogError(std::string("Game controllers unavailable for haptics: ") +
                            SDL_GetError());
            _failed = true;
            return false;
        }
        return true;
    }

    SDL_GameController* FindController() {
        if (!Ready()) return nullptr;
        if (_controller && !SDL_GameControllerGetAttached(_controller)) {
            // Unplugged: look again, a new controller may have come.
            SDL_GameControllerClose(_controller);
            _controller = nullptr;
        }
        if (_controller) return _controller;
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* candidate = SDL_GameControllerOpen(i);
            if (!candidate) continue;
            if (SDL_GameControllerHasRumble(candidate)) {
                _controller = candidate;
                break;
            }
            SDL_GameControllerClose(candidate);
        }
        return _controller;
    }

    SDL_GameController* _controller = nullptr;
    bool _failed = false;
};

// The motor a run plays its feedback on.
struct HapticsSlot : RuntimeModule {
    std::unique_ptr<Haptics::Device> device;
};

std::unique_ptr<Haptics::Device>& Slot() {
    return Runtime::CurrentModule<HapticsSlot>().device;
}

}  // namespace

Haptics::Rumble Haptics::RumbleOf(Feedback feedback) {
    // Impacts are short knocks of rising strength; notifications last longer,
    // and the worse the news, the harder the buzz.
    switch (feedback) {
        case Feedback::ImpactLight:
            return {0.15f, 0.35f, 35};
        case Feedback::ImpactMedium:
            return {0.4f, 0.6f, 50};
        case Feedback::ImpactHeavy:
            return {0.85f, 0.9f, 70};
        case Feedback::NotificationSuccess:
            return {0.25f, 0.55f, 120};
        case Feedback::NotificationWarning:
            return {0.55f, 0.45f, 160};
        case Feedback::NotificationError:
            return {1.0f, 0.8f, 220};
    }
    return {};
}

bool Haptics::Play(Feedback feedback) {
    auto& device = Slot();
    if (!device) device = std::make_unique<GameControllerDevice>();
    return device->Play(RumbleOf(feedback));
}

bool Haptics::HasBuiltInMotor() {
    return Slot() && Slot()->builtIn();
}

void Haptics::SetDevice(std::unique_ptr<Device> device) {
    Slot() = std::move(device);
}

}  // namespace engine
