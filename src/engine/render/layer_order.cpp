#include "engine/render/layer_order.h"

#include <algorithm>
#include <iterator>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace quiver::engine {
namespace {

constexpr std::size_t kExpectedLayers = 16;

}  // namespace

LayerOrder::LayerOrder() {
    cameras_.reserve(kExpectedLayers);
    canvases_.reserve(kExpectedLayers);
    layers_.reserve(kExpectedLayers * 2);
    orders_.reserve(kExpectedLayers * 2);
}

void LayerOrder::Collect(const Scene& scene) {
    layers_.clear();
    orders_.clear();
    // Cameras go in first, so a canvas inserted after every equal value draws after them.
    scene.FindComponents(cameras_);
    for (const Camera* camera : cameras_) {
        if (camera->IsLive()) {
            Insert({camera, nullptr}, camera->depth);
        }
    }
    scene.FindComponents(canvases_);
    for (const Canvas* canvas : canvases_) {
        if (canvas->IsLive() && !canvas->IsNested()) {
            Insert({nullptr, canvas}, static_cast<float>(canvas->sortOrder));
        }
    }
}

// An insertion after all equal values keeps scene order without the buffer a stable sort
// may allocate; a scene has a handful of layers.
void LayerOrder::Insert(const DrawLayer& layer, float order) {
    const auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
    const auto index = std::distance(orders_.begin(), at);
    orders_.insert(at, order);
    layers_.insert(layers_.begin() + index, layer);
}

}  // namespace quiver::engine
