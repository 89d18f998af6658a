#include "game/progression/bow_model.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "game/progression/bow_shape.h"

namespace quiver::game {

void BowModel::Describe(engine::TypeBuilder<BowModel>& t) {
    t.Field("style", &BowModel::style);
}

void BowModel::Awake() {
    // A copy of a built model already carries its pieces.
    if (node().ChildCount() == 0) {
        BuildBow(node(), style);
    }
}

}  // namespace quiver::game
