/*
 * Runs a scene's delayed calls and coroutine tasks against game time. Invoke looks a method up by
 * name once and files the call by due time, and RunDueCalls takes due calls off the front;
 * StartTask stores a coroutine that ResumeTasks steps once its wait is over. BeginTick has to come
 * first in a tick, because new tasks are stamped with its number and skipped until that number
 * changes. Tasks stopped while ResumeTasks is running are only marked, and CompactTasks frees them
 * afterwards.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

constexpr std::size_t kReservedCalls = 256;
constexpr std::size_t kReservedTasks = 256;

// Game time is a sum of rounded steps, so sixty ticks of 1/60 may land just under 1.0; the epsilon
// keeps a one-second wait from slipping to the next tick.
bool IsDue(double due) {
    return Time::GameTime() + Scheduler::kTimeEpsilon >= due;
}

}  // namespace

void WaitSeconds::await_suspend(FrameTask::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = FrameTask::WaitKind::kSeconds;
    promise.due = Time::GameTime() + seconds;
}

Scheduler::Scheduler() {
    calls_.reserve(kReservedCalls);
    tasks_.reserve(kReservedTasks);
}

Scheduler::~Scheduler() {
    for (Task& task : tasks_) {
        task.coroutine.destroy();
    }
}

bool Scheduler::Invoke(Component& target, std::string_view method, float seconds) {
    const MethodInfo* info = target.type() != nullptr ? target.type()->FindMethod(method) : nullptr;
    if (info == nullptr) {
        Log::Write("Invoke: no method " + std::string(method) + " on " +
                   (target.type() != nullptr ? target.type()->name() : "an unregistered type"));
        return false;
    }
    DelayedCall call{&target, info, Time::GameTime() + seconds, nextSequence_++};
    // Kept sorted by due time, then by order of asking, so equal delays run in order.
    auto position = std::upper_bound(
        calls_.begin(), calls_.end(), call, [](const DelayedCall& a, const DelayedCall& b) {
            return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
        });
    calls_.insert(position, std::move(call));
    return true;
}

void Scheduler::CancelInvoke(const Component& target, std::string_view method) {
    std::erase_if(calls_, [&](const DelayedCall& call) {
        return call.target.Get() == &target && call.method->name == method;
    });
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return call.target.Get() == &target && call.method->name == method;
    });
}

void Scheduler::RunDueCalls() {
    // Calls asked for from here on get this number or a higher one, so a method that invokes
    // itself with zero delay cannot keep the loop going forever.
    const std::uint64_t firstNew = nextSequence_;
    std::size_t index = 0;
    while (index < calls_.size()) {
        DelayedCall& call = calls_[index];
        if (!IsDue(call.due)) {
            break;
        }
        if (call.sequence >= firstNew) {
            // Asked for by a call of this stage: it runs on a later tick at the earliest.
            ++index;
            continue;
        }
        // Copied out before the erase, which invalidates the reference; the invoked method may
        // also add or cancel calls. The index stays put because the next call moves into the freed
        // place.
        Handle<Component> target = call.target;
        const MethodInfo* method = call.method;
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(index));
        if (Component* component = target.Get()) {
            method->invoke(*component, MethodArg{});
        }
    }
}

void Scheduler::StartTask(Component& owner, FrameTask task) {
    if (task.Done()) {
        return;
    }
    tasks_.push_back(Task{&owner, &owner, task.Release(), currentTick_, false});
}

void Scheduler::StopTasks(const Component& owner) {
    for (Task& task : tasks_) {
        if (task.ownerAddress == &owner) {
            task.stopped = true;
        }
    }
    // During ResumeTasks, compacting here could destroy the coroutine that is running and shift
    // the entries under the loop's index.
    if (!resuming_) {
        CompactTasks();
    }
}

std::size_t Scheduler::RunningTasks() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(),
                                                  [](const Task& task) { return !task.stopped; }));
}

bool Scheduler::IsReady(const FrameTask::promise_type& promise) {
    switch (promise.wait) {
        case FrameTask::WaitKind::kSeconds:
            return IsDue(promise.due);
        case FrameTask::WaitKind::kUntil:
            return promise.predicate(promise.predicateContext);
        case FrameTask::WaitKind::kNextFrame:
        case FrameTask::WaitKind::kNone:
            return true;
    }
    return true;
}

void Scheduler::ResumeTasks() {
    resuming_ = true;
    // Index loop: a task may start others, which are appended and wait for the next tick.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].stopped || tasks_[i].tick == currentTick_) {
            continue;
        }
        Component* owner = tasks_[i].owner.Get();
        // A task whose owner is gone or inactive ends for good; activating the node again does not
        // bring it back.
        if (owner == nullptr || !owner->node().ActiveInScene()) {
            tasks_[i].stopped = true;
            continue;
        }
        if (!IsReady(tasks_[i].coroutine.promise())) {
            continue;
        }
        tasks_[i].coroutine.resume();
        // Looked up by index again, since the resumed task may have started others and made the
        // vector reallocate.
        if (tasks_[i].coroutine.done()) {
            tasks_[i].stopped = true;
        }
    }
    resuming_ = false;
    CompactTasks();
}

void Scheduler::CompactTasks() {
    // The entries do not free their coroutines themselves, so each frame is destroyed before its
    // entry is erased.
    for (Task& task : tasks_) {
        if (task.stopped) {
            task.coroutine.destroy();
        }
    }
    std::erase_if(tasks_, [](const Task& task) { return task.stopped; });
}

}  // namespace quiver::engine
