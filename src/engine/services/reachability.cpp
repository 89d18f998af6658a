/*
 * Keeps one process-wide flag in a function-local static, which the getter and the setter share;
 * it starts false.
 */
#include "engine/services/reachability.h"

namespace quiver::engine {
namespace {

bool& Reachable() {
    static bool reachable = false;
    return reachable;
}

}  // namespace

bool Reachability::InternetReachable() {
    return Reachable();
}

void Reachability::SetInternetReachable(bool reachable) {
    Reachable() = reachable;
}

}  // namespace quiver::engine
