/*
 * Boots an engine on an empty scene, so that tests can place colliders and query them at once. The
 * shape helpers go through one node helper, then fill in the fields of the component they attach.
 * They return pointers to the live objects, which tests go on to move, disable or reshape.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/math/rotation.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace quiver::engine {

/// A running engine with an empty scene and helpers that place colliders in it.
class PhysicsScene : public ::testing::Test {
  protected:
    // The name asked for is ignored; every load makes a new empty scene.
    PhysicsScene() : engine_([](const std::string&) { return std::make_unique<Scene>("T"); }) {
        engine_.LoadNow("T");
    }

    Scene& scene() { return *engine_.scene(); }

    Node* Place(const std::string& name, Vec2 position, float degrees = 0.0f,
                Node* parent = nullptr) {
        Node* node = scene().CreateNode(name, parent);
        node->SetPosition(Vec3(position, 0.0f));
        // Turns about the z axis, counter-clockwise for positive degrees.
        node->SetEuler(Vec3(0.0f, 0.0f, degrees));
        return node;
    }
    BoxCollider2D* Box(const std::string& name, Vec2 position, Vec2 size, float degrees = 0.0f) {
        auto* box = Place(name, position, degrees)->AddComponent<BoxCollider2D>();
        // Set before the first query sees the box; later changes to shape fields take effect at
        // the next tick.
        box->size = size;
        return box;
    }
    CircleCollider2D* Circle(const std::string& name, Vec2 position, float radius) {
        auto* circle = Place(name, position)->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        return circle;
    }
    PolygonCollider2D* Polygon(const std::string& name, Vec2 position, std::vector<Vec2> points) {
        auto* polygon = Place(name, position)->AddComponent<PolygonCollider2D>();
        polygon->points = std::move(points);
        return polygon;
    }

    Engine engine_;
};

}  // namespace quiver::engine
