/*
 * Drives the running scene tick by tick and swaps it for another on request. Engines chain through
 * `previous_`, so destroying the current one makes the one before it current again. `SceneManager`
 * only leaves a name with the current engine; `Tick` loads it after the scene's own tick, so a
 * scene asking to be replaced is not destroyed while its tick is still running.
 */
#include "engine/core/engine.h"

#include <exception>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace quiver::engine {
namespace {

Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}

}  // namespace

Engine::Engine(SceneSource source) : source_(std::move(source)), previous_(CurrentEngine()) {
    CurrentEngine() = this;
}

Engine::~Engine() {
    // Destroyed while this engine is still the current one, so destructors in the scene that call
    // `Current` find it.
    scene_.reset();
    if (CurrentEngine() == this) {
        CurrentEngine() = previous_;
    }
}

Engine* Engine::Current() {
    return CurrentEngine();
}

void Engine::LoadNow(const std::string& name) {
    std::unique_ptr<Scene> loaded = source_(name);
    SetScene(std::move(loaded));
}

void Engine::SetScene(std::unique_ptr<Scene> scene) {
    // The old scene dies before the new one begins, so nothing of it sees the new one.
    scene_.reset();
    scene_ = std::move(scene);
    ++loadCount_;
    if (scene_) {
        scene_->Begin();
    }
}

void Engine::KeepSceneUntilExit() {
    // The vector is allocated and never deleted, so no static destructor frees the kept scenes at
    // exit.
    static auto& kept = *new std::vector<std::unique_ptr<Scene>>();
    kept.push_back(std::move(scene_));
}

void Engine::Tick() {
    Time::BeginTick();
    Input::Sample();
    if (scene_) {
        scene_->Tick();
    }
    if (!pendingLoad_.empty()) {
        const std::string name = std::move(pendingLoad_);
        // Emptied before the load, so a request made while the new scene begins survives until the
        // next tick, and a name that fails is not tried again every tick.
        pendingLoad_.clear();
        try {
            LoadNow(name);
        } catch (const std::exception& error) {
            Log::Error("Scene " + name + " failed to load: " + error.what());
        }
    }
}

Scene* SceneManager::ActiveScene() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->scene() : nullptr;
}

std::string SceneManager::ActiveSceneName() {
    Scene* scene = ActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}

void SceneManager::LoadScene(std::string name) {
    if (Engine* engine = Engine::Current()) {
        engine->RequestLoad(std::move(name));
    }
}

}  // namespace quiver::engine
