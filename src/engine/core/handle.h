#pragma once

#include <memory>

#include "engine/core/object.h"

namespace quiver::engine {

/// A weak reference to a node or component: reads empty once its target is destroyed.
/// Copying a handle never allocates.
template <typename T>
class Handle {
  public:
    using Target = T;

    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            anchor_ = static_cast<const Object*>(target)->anchor();
        }
    }
    template <typename U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        if (!anchor_ || anchor_->target == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { anchor_.reset(); }

  private:
    std::shared_ptr<Object::Anchor> anchor_;
};

}  // namespace quiver::engine
