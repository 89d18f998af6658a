#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace quiver::engine {

/// Stops the program with a message naming `type`: a handle whose target is gone (or was never
/// set) was dereferenced.
[[noreturn]] void FailDeadHandle(const char* type);

/// A weak reference to a node or component: a slot of the object table and its generation.
/// It reads empty once its target is destroyed; copying one is copying two numbers.
template <typename T>
class Handle {
  public:
    using Target = T;

    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr) {
            entry_ = static_cast<const Object*>(target)->tableEntry();
        }
    }
    template <typename U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return static_cast<T*>(ObjectTable::Find(entry_)); }
    /// The target, which must be alive: a dead handle stops the program with a message.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { entry_ = {}; }

  private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) [[unlikely]] {
            FailDeadHandle(typeid(T).name());
        }
        return target;
    }

    ObjectTable::Entry entry_;
};

}  // namespace quiver::engine
