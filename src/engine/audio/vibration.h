#pragma once

namespace quiver::engine {

/// The handset's vibration motor.
class Vibration {
  public:
    /// One vibration of the platform's default length; a "vibrate" notice goes to the trace.
    static void Vibrate();
};

}  // namespace quiver::engine
