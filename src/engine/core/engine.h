#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace quiver::engine {

/// Runs one scene at a time in fixed ticks and swaps scenes when a load is asked for.
/// The engine made last is the current one, which SceneManager talks to.
class Engine {
  public:
    /// Makes a scene by name; throws (SceneError or another std::exception) when it cannot.
    using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    explicit Engine(SceneSource source);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    /// Replaces the scene at once and runs its creation and activation hooks. Throws what the
    /// source throws, keeping the scene it had.
    void LoadNow(const std::string& name);
    /// Takes a scene already made (tests build scenes in code) and begins it.
    void SetScene(std::unique_ptr<Scene> scene);
    /// Asks for a load at the end of the current tick (the last request wins).
    void RequestLoad(std::string name) { pendingLoad_ = std::move(name); }

    /// Lets go of the scene without destroying it, for a program about to exit: the system takes
    /// back its memory at once, where freeing it node by node costs the time of many ticks. It
    /// stays reachable to the end, so leak checkers count it as kept, not lost. No hook runs.
    void KeepSceneUntilExit();

    /// One tick: advance game time, sample input, run the scene's tick, then any asked-for load.
    void Tick();

    Scene* scene() const { return scene_.get(); }
    /// Grows with every scene that begins, reloads of the same name included.
    std::uint64_t LoadCount() const { return loadCount_; }

  private:
    SceneSource source_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    std::uint64_t loadCount_ = 0;
    Engine* previous_;
};

/// The game's view of scene loading.
class SceneManager {
  public:
    /// The running scene, or nullptr when no engine runs one.
    static Scene* ActiveScene();
    /// The running scene's name; empty when none.
    static std::string ActiveSceneName();
    /// Loads the named scene at the end of the current tick, replacing everything loaded.
    static void LoadScene(std::string name);
};

}  // namespace quiver::engine
