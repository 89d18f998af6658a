#pragma once

#include <cstdint>

namespace quiver::game {

/// What play tells the pages above it, so the level needs nothing of their code: the level was
/// chosen, won, lost or started over. The screens answer it; they are connected once, when the
/// game's types are registered. Unconnected (a test of play alone), nothing is told.
class LevelEvents {
  public:
    /// The scene's level number was read, before any page opens.
    virtual void LevelStarted(int level) const = 0;
    /// The level was won with `kills`; the complete page opens, then play shows its panel.
    virtual void LevelCompleted(std::int32_t kills) const = 0;
    /// The complete panel is up: the level's key is earned and shown.
    virtual void CompletePanelShown() const = 0;
    /// The archer died: the fail page opens (with its sound), then play shows its panel.
    virtual void LevelFailed() const = 0;
    /// A retry in place put the archer and the enemies back: play's page opens again.
    virtual void AttemptRestarted() const = 0;

    /// Makes `listener` the one told (nullptr: none). The listener must outlive the program.
    static void Connect(const LevelEvents* listener);
    /// The connected listener, or one that ignores everything.
    static const LevelEvents& Listener();

  protected:
    ~LevelEvents() = default;
};

}  // namespace quiver::game
