#pragma once

#include <cstdint>

#include "engine/core/object_table.h"

namespace quiver::engine {

/// Base of everything a Handle can point at (nodes and components). Each object holds a slot
/// of the object table for as long as it lives; handles name that slot and its generation, so
/// they read empty instead of dangling once the object dies.
class Object {
  public:
    Object() : entry_(ObjectTable::Add(this)) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::Remove(entry_); }

    ObjectTable::Entry tableEntry() const { return entry_; }
    /// Unique among all objects ever made by this process: never reused after this one dies.
    std::uint64_t ObjectId() const {
        return (std::uint64_t{entry_.generation} << 32) | entry_.index;
    }

  private:
    ObjectTable::Entry entry_;
};

}  // namespace quiver::engine
