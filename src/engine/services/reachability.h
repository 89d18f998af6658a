#pragma once

namespace quiver::engine {

/// Whether the device can reach the internet. This build has no network client, so the answer
/// is false unless a test says otherwise.
class Reachability {
  public:
    static bool InternetReachable();
    static void SetInternetReachable(bool reachable);
    /// Back to program start: not reachable.
    static void Reset() { SetInternetReachable(false); }
};

}  // namespace quiver::engine
