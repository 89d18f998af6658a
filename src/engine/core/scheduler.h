#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/frame_task.h"
#include "engine/core/handle.h"

namespace quiver::engine {

class Component;
struct MethodInfo;

/// The delayed calls and frame tasks of one scene. Both count game time: a delay is due once
/// the game time has grown by at least that much since it was asked for.
class Scheduler {
  public:
    /// Game time differences below this are rounding, not time.
    static constexpr double kTimeEpsilon = 1e-7;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `method` on `target` after `seconds`; runs even while the target's node is inactive,
    /// dropped when the target is destroyed. Returns false for a method the type does not have.
    bool Invoke(Component& target, std::string_view method, float seconds);
    void CancelInvoke(const Component& target, std::string_view method);
    bool IsInvoking(const Component& target, std::string_view method) const;
    std::size_t PendingCalls() const { return calls_.size(); }

    void StartTask(Component& owner, FrameTask task);
    /// Stops every task the component owns.
    void StopTasks(const Component& owner);
    std::size_t RunningTasks() const;

    /// Tick stages, run by the scene. Tasks started during tick N first resume on tick N + 1.
    void BeginTick(std::uint64_t tick) { currentTick_ = tick; }
    void ResumeTasks();
    void RunDueCalls();

  private:
    struct DelayedCall {
        Handle<Component> target;
        const MethodInfo* method;
        double due;
        std::uint64_t sequence;
    };
    struct Task {
        Handle<Component> owner;
        const Component* ownerAddress;
        FrameTask::Handle coroutine;
        std::uint64_t tick;
        bool stopped;
    };

    static bool IsReady(const FrameTask::promise_type& promise);
    void CompactTasks();

    std::vector<DelayedCall> calls_;
    std::vector<Task> tasks_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t currentTick_ = 0;
    bool resuming_ = false;
};

}  // namespace quiver::engine
