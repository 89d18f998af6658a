/*
 * Steps the tweens in tweens_ by index, then drops the finished ones and takes in those that
 * callbacks started meanwhile. While stepping_ is set, Start adds to started_, so tweens_ cannot
 * reallocate under a running callback. Cancel only marks a tween, and both lists are searched
 * wherever a tween is looked up.
 */
#include "engine/fx/tween_runner.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"

namespace quiver::engine {
namespace {

// Starting capacities, not limits: a 257th tween makes the list grow.
constexpr std::size_t kReservedTweens = 256;
constexpr std::size_t kReservedStarts = 32;

// Ids are unique across scenes, so a stale id never cancels another scene's tween.
TweenId& LastTweenId() {
    static TweenId last = kNoTween;
    return last;
}

TweenId NextTweenId() {
    // Increments first, so the first id is 1 and kNoTween is not handed out.
    return ++LastTweenId();
}

}  // namespace

void TweenRunner::ResetIds() {
    // Numbering starts again at 1, so ids kept from before can match newer tweens.
    LastTweenId() = kNoTween;
}

TweenRunner::TweenRunner() {
    tweens_.reserve(kReservedTweens);
    started_.reserve(kReservedStarts);
}

void TweenRunner::Step(Scene&) {
    const float seconds = Time::ScaledFrameTime();
    stepping_ = true;
    // By index: callbacks may cancel tweens, and new ones wait in started_.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        tweens_[i].Step(seconds);
    }
    stepping_ = false;
    DropFinished();
    // Tweens started by callbacks join after the loop and get their first time in the next step.
    AdoptStarted();
}

TweenId TweenRunner::Start(TweenRequest request) {
    const TweenId id = NextTweenId();
    (stepping_ ? started_ : tweens_).emplace_back(id, std::move(request));
    return id;
}

void TweenRunner::Cancel(TweenId id) {
    for (Tween& tween : tweens_) {
        if (tween.id() == id) {
            tween.Cancel();
        }
    }
    // A callback may cancel a tween it started in this same step, which is still waiting here.
    for (Tween& tween : started_) {
        if (tween.id() == id) {
            tween.Cancel();
        }
    }
}

void TweenRunner::Cancel(const Node& node) {
    for (Tween& tween : tweens_) {
        if (tween.BelongsTo(node)) {
            tween.Cancel();
        }
    }
    for (Tween& tween : started_) {
        if (tween.BelongsTo(node)) {
            tween.Cancel();
        }
    }
}

bool TweenRunner::IsRunning(TweenId id) const {
    // A cancelled tween stays in its list until a step clears it, so a matching id alone does not
    // mean it runs.
    auto running = [id](const Tween& tween) { return tween.id() == id && !tween.IsFinished(); };
    return std::any_of(tweens_.begin(), tweens_.end(), running) ||
           std::any_of(started_.begin(), started_.end(), running);
}

std::size_t TweenRunner::Count() const {
    auto running = [](const Tween& tween) { return !tween.IsFinished(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), running) +
                                    std::count_if(started_.begin(), started_.end(), running));
}

void TweenRunner::AdoptStarted() {
    for (Tween& tween : started_) {
        if (!tween.IsFinished()) {
            tweens_.push_back(std::move(tween));
        }
    }
    started_.clear();
}

void TweenRunner::DropFinished() {
    // The rest keep their order, so of two tweens driving the same value the later started one
    // writes last.
    std::erase_if(tweens_, [](const Tween& tween) { return tween.IsFinished(); });
}

}  // namespace quiver::engine
