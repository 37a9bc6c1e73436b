#pragma once
// The game's static tuning values: the revive threshold and the vibration
// lengths (milliseconds), and the vibration switch, which starts from the
// saved setting the first time it is read and is set by the settings dialog.
namespace Zorbel {

// Reads as a bool and takes a bool; the saved setting is read once, on first use.
class VibrationSwitch {
public:
    operator bool() const;
    VibrationSwitch& operator=(bool on);
    // Forget the value, so the next read takes the saved setting again (tests).
    void Reset();

private:
    mutable bool loaded_ = false;
    mutable bool on_ = true;
};

class ZorbelConfig {
public:
    ZorbelConfig() = delete;

    // Points that must have been gained in the run for a revive to be offered.
    static constexpr int reviveScore = 10;
    // The bounce contact.
    static constexpr int shortVibration = 20;
    // One destroyed platform; shorter than the bounce.
    static constexpr int middleVibration = 15;
    // The ball strikes an obstacle.
    static constexpr int longVibration = 70;

    static inline VibrationSwitch vibration;
};

}  // namespace Zorbel
