#pragma once

#include <cstddef>
#include <cstdint>

namespace quiver::engine {

class Object;

/// The process-wide list of live nodes and components, so that a handle can be two numbers
/// instead of an allocation: a slot index and the generation the object got when it took the
/// slot. Generations are never handed out twice, not even across a reset, so a handle kept
/// from an earlier object (or an earlier test) never matches a later one. Slots are reused, so
/// a steady scene that makes and destroys objects allocates nothing here once it has grown.
class ObjectTable {
  public:
    struct Entry {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;  // 0: no object
    };

    /// Gives `object` a slot and a fresh generation.
    static Entry Add(Object* object);
    /// Frees the slot of a dying object: handles to it read empty from now on.
    static void Remove(Entry entry);
    /// The object in `entry`'s slot if it still has that generation, or nullptr.
    static Object* Find(Entry entry) {
        if (entry.index >= size_) {
            return nullptr;
        }
        const Slot& slot = slots_[entry.index];
        return slot.generation == entry.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount() { return live_; }
    /// Gives the storage back when no object is alive, as at program start. Generations keep
    /// counting, so stale handles stay stale.
    static void Reset();

  private:
    struct Slot {
        Object* object;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    static void Grow();

    // Plain storage with no destructor: objects that die during program exit still find it.
    static inline Slot* slots_ = nullptr;
    static inline std::uint32_t size_ = 0;
    static inline std::uint32_t capacity_ = 0;
    static inline std::uint32_t freeHead_ = kNoSlot;
    static inline std::uint32_t nextGeneration_ = 1;
    static inline std::size_t live_ = 0;
};

}  // namespace quiver::engine
