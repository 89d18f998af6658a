#pragma once

#include <vector>

namespace quiver::engine {

class Camera;
class Canvas;
class Scene;

/// One step of a frame: a camera's world or one canvas. Exactly one of the two is set.
struct DrawLayer {
    const Camera* camera = nullptr;
    const Canvas* canvas = nullptr;
};

/// The order a frame is drawn in: the live cameras by `depth` and the live outermost canvases
/// by `sortOrder`, on one scale, lowest first. At an equal value cameras come before canvases,
/// so by default the world is drawn first and every canvas over it; equals of one kind keep
/// scene order.
class LayerOrder {
  public:
    LayerOrder();

    /// Finds the layers of `scene` afresh; allocates nothing once the lists have grown.
    void Collect(const Scene& scene);
    const std::vector<DrawLayer>& layers() const { return layers_; }

  private:
    void Insert(const DrawLayer& layer, float order);

    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    std::vector<DrawLayer> layers_;
    std::vector<float> orders_;  // of layers_, element by element
};

}  // namespace quiver::engine
