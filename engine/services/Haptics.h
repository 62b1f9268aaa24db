// Haptic feedback on the hardware the machine offers: a connected game
// controller that can rumble plays each feedback kind at its own strength.
// Without one (or in a headless run) a request plays nothing.
#pragma once

#include <memory>

namespace engine {

class Haptics {
public:
    // The platform haptics vocabulary: three impact styles, three notifications.
    enum class Feedback {
        ImpactLight,
        ImpactMedium,
        ImpactHeavy,
        NotificationSuccess,
        NotificationWarning,
        NotificationError,
    };

    // Motor strengths in 0..1 and how long they run.
    struct Rumble {
        float lowFrequency = 0;
        float highFrequency = 0;
        int milliseconds = 0;
    };

    // Where rumbles go; the default drives SDL game controllers.
    class Device {
    public:
        virtual ~Device() = default;
        // False when nothing could play it.
        virtual bool Play(const Rumble& rumble) = 0;
        // Whether the motor is the device's own, as a phone's is (a pad's is not).
        virtual bool builtIn() const { return false; }
    };

    static Rumble RumbleOf(Feedback feedback);
    // True when a device played the feedback.
    static bool Play(Feedback feedback);
    // Whether the device the game runs on has a motor of its own to play feedback on.
    static bool HasBuiltInMotor();
    // Replaces the output device; null goes back to the game controllers.
    static void SetDevice(std::unique_ptr<Device> device);
};

}  // namespace engine
