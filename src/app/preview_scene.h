#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace quiver::app {

/// A scene made in code, named `name`, until scenes come from files.
std::unique_ptr<engine::Scene> PreviewScene(const std::string& name);

}  // namespace quiver::app
