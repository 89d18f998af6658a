/*
 * Forwards a component's calls to the scene of its node. `node_` starts null and is followed
 * unchecked, so the component must be attached to a node first.
 */
#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace quiver::engine {

Scene& Component::scene() const {
    return node_->scene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the scene is told, so whatever the scene does in response sees the new value.
    enabled_ = enabled;
    scene().ComponentEnabledChanged(*this);
}

void Component::Invoke(std::string_view method, float seconds) {
    scene().scheduler().Invoke(*this, method, seconds);
}

void Component::CancelInvoke(std::string_view method) {
    scene().scheduler().CancelInvoke(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
    return scene().scheduler().IsInvoking(*this, method);
}

void Component::StartTask(FrameTask task) {
    scene().scheduler().StartTask(*this, std::move(task));
}

}  // namespace quiver::engine
