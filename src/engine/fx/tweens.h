#pragma once

#include "engine/fx/tween.h"

namespace quiver::engine {

class Scene;

/// The tween calls game code makes. A tween runs in its node's scene (a value tween without an
/// owner in the active scene), on scaled game time, also while its node is inactive, and ends
/// with its node.
class Tweens {
  public:
    /// Returns the new tween's id, or kNoTween when a node tween names no node or a value
    /// tween finds no scene to run in.
    static TweenId Start(TweenRequest request);
    /// Stops the tween of the active scene where it is. Unknown or finished ids are ignored.
    static void Cancel(TweenId id);
    /// Stops every tween of the node, e.g. before a screen runs its entrance again.
    static void Cancel(const Node& node);
    /// True while the tween runs in the active scene (waiting out its delay included).
    static bool IsRunning(TweenId id);
};

}  // namespace quiver::engine
