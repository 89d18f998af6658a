#pragma once

#include <cstddef>
#include <memory>
#include <thread>

namespace quiver::engine {

/// One block that a trace's JSON values are carved from while a line is built, so writing a
/// trace touches the heap only once. It hands out memory front to back and starts over at the
/// front whenever everything it gave is back; when full, while bypassed, or on another thread
/// than the first one to use it, it gives nothing and the caller uses the heap.
class TraceArena {
  public:
    static constexpr std::size_t kBytes = 256 * 1024;

    /// While one lives, values are made on the heap: for values that live long, which would
    /// keep the arena from ever starting over.
    class Bypass {
      public:
        Bypass() { ++Shared().bypassed_; }
        ~Bypass() { --Shared().bypassed_; }
        Bypass(const Bypass&) = delete;
        Bypass& operator=(const Bypass&) = delete;
    };

    /// The one arena every trace value shares; it lives to the end of the process.
    static TraceArena& Shared();

    /// `bytes` aligned to `align`, or nullptr when the arena cannot serve it.
    void* Allocate(std::size_t bytes, std::size_t align);
    /// Takes back memory from Allocate; false for memory that did not come from here.
    bool Release(const void* memory);

  private:
    std::unique_ptr<std::byte[]> block_;
    std::thread::id owner_;
    std::size_t used_ = 0;
    std::size_t live_ = 0;
    int bypassed_ = 0;
};

}  // namespace quiver::engine
