/*
 * Routes tween calls to the TweenRunner of one scene. Start and the node overload of Cancel use
 * the scene of the node they are given, while calls that carry only an id look in the active
 * scene.
 */
#include "engine/fx/tweens.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/fx/tween_runner.h"

namespace quiver::engine {
namespace {

bool DrivesNode(TweenTarget target) {
    return target != TweenTarget::kFloat && target != TweenTarget::kVector2;
}

TweenRunner* ActiveRunner() {
    Scene* scene = SceneManager::ActiveScene();
    return scene != nullptr ? scene->FindSystem<TweenRunner>() : nullptr;
}

}  // namespace

TweenId Tweens::Start(TweenRequest request) {
    Node* node = request.node.Get();
    // Value tweens may come without a node; if they have one, it still picks the scene.
    if (node == nullptr && DrivesNode(request.target)) {
        Log::Write("Tween ignored: it names no node to move");
        return kNoTween;
    }
    Scene* scene = node != nullptr ? &node->scene() : SceneManager::ActiveScene();
    if (scene == nullptr) {
        Log::Write("Tween ignored: no scene is running");
        return kNoTween;
    }
    // The scene is settled first, because moving the request gives up the node handle it was read
    // from.
    return scene->System<TweenRunner>().Start(std::move(request));
}

void Tweens::Cancel(TweenId id) {
    if (TweenRunner* runner = ActiveRunner()) {
        runner->Cancel(id);
    }
}

void Tweens::Cancel(const Node& node) {
    if (TweenRunner* runner = node.scene().FindSystem<TweenRunner>()) {
        runner->Cancel(node);
    }
}

bool Tweens::IsRunning(TweenId id) {
    TweenRunner* runner = ActiveRunner();
    return runner != nullptr && runner->IsRunning(id);
}

}  // namespace quiver::engine
