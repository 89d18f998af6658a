#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/process_state.h"

namespace quiver::testing {

/// An engine whose scenes are empty scenes built in code by the test, with all of the engine's
/// process-wide state back at program start (register types after this constructor).
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture()
        : engine([](const std::string& name) { return std::make_unique<engine::Scene>(name); }) {
        engine::ResetProcessState();
    }

    /// A fresh empty scene, not begun: build nodes, then call Begin() (or tick).
    engine::Scene& NewScene(const std::string& name = "Test") {
        auto scene = std::make_unique<engine::Scene>(name);
        pending = scene.get();
        ownedScene = std::move(scene);
        return *pending;
    }
    /// Hands the scene built with NewScene to the engine, which begins it.
    void BeginScene() { engine.SetScene(std::move(ownedScene)); }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            engine.Tick();
        }
    }

    engine::Engine engine;
    engine::Scene* pending = nullptr;
    std::unique_ptr<engine::Scene> ownedScene;
};

}  // namespace quiver::testing
