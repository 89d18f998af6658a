#pragma once

#include <memory>

namespace quiver::engine {

/// Base of everything a Handle can point at (nodes and components). The anchor is shared with
/// every handle and cleared when the object dies, so handles read empty instead of dangling.
class Object {
  public:
    struct Anchor {
        Object* target = nullptr;
    };

    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { anchor_->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace quiver::engine
