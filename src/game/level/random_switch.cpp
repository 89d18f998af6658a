/*
 * Decides which of a node's alternatives appears whenever the switch is enabled. OnEnable limits
 * the nesting and runs SwitchStep, which draws at random if CanRandomize is on and otherwise uses
 * baseid or setid as an index into components, either to switch that entry on or to copy it. These
 * three statics are shared by all switches, and GameManager sets them from the level number.
 */
#include "game/level/random_switch.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "game/common/shared_field.h"

namespace quiver::game {
namespace {

// The level's switches nest three deep (layouts, variants, a switch inside a variant). A broken
// scene whose switches copy their own layout, or switch on each other in a ring, would nest
// without end; past this depth a switch does nothing.
constexpr int kMaxNesting = 8;
// Shared by all switches, because enabling a node inside SwitchStep can run another switch's
// OnEnable before the first has returned.
QUIVER_SHARED_FIELD(int, nesting, 0);

}  // namespace

QUIVER_SHARED_FIELD(std::int32_t, RandomSwitch::baseid, 0);
QUIVER_SHARED_FIELD(std::int32_t, RandomSwitch::setid, 0);
QUIVER_SHARED_FIELD(bool, RandomSwitch::CanRandomize, false);

void RandomSwitch::Describe(engine::TypeBuilder<RandomSwitch>& t) {
    t.Field("usechilds", &RandomSwitch::usechilds);
    t.Field("components", &RandomSwitch::components);
    t.Field("usebaseid", &RandomSwitch::usebaseid);
    t.Field("usesetid", &RandomSwitch::usesetid);
    t.Field("minrandom", &RandomSwitch::minrandom);
    t.Field("instantiate", &RandomSwitch::instantiate);
}

void RandomSwitch::OnEnable() {
    if (nesting >= kMaxNesting) {
        engine::Log::Write("RandomSwitch on " + node().Path() + ": switches nest " +
                           std::to_string(kMaxNesting) +
                           " deep here, so the scene's switches copy or switch on each other "
                           "without end; this one does nothing");
        return;
    }
    // The count must go up before the step and down after it, or nested switches would not see
    // their real depth.
    ++nesting;
    SwitchStep();
    --nesting;
}

void RandomSwitch::SwitchStep() {
    // Random mode comes first and ignores instantiate, so nothing is copied while it is on.
    if (CanRandomize) {
        if (usechilds) {
            Activate();
        } else {
            ActivateRandomComponent();
        }
    } else if (instantiate) {
        // If both flags are set usebaseid wins; if neither is, the switch changes nothing.
        if (usebaseid) {
            CopyComponent(baseid);
        } else if (usesetid) {
            CopyComponent(setid);
        }
    } else if (usebaseid) {
        SwitchComponents(baseid);
    } else if (usesetid) {
        SwitchComponents(setid);
    }
}

void RandomSwitch::Activate() {
    engine::Node& own = node();
    const std::int32_t chosen = Draw(own.ChildCount());
    // Switching a child on may run nested switches, which never add children here.
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        // The children not chosen are switched off in the same pass, so at most one stays on.
        own.Child(i)->SetActive(static_cast<std::int32_t>(i) == chosen);
    }
}

void RandomSwitch::ActivateRandomComponent() {
    SwitchComponents(Draw(components.size()));
}

void RandomSwitch::SwitchComponents(std::int32_t index) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (engine::Node* candidate = components[i].Get()) {
            // An index outside the list matches nothing: setid 4 with three components switches
            // all three off.
            candidate->SetActive(static_cast<std::int32_t>(i) == index);
        }
    }
}

void RandomSwitch::CopyComponent(std::int32_t index) {
    // Unlike SwitchComponents, an index out of range leaves everything as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= components.size()) {
        return;
    }
    const engine::Node* candidate = components[static_cast<std::size_t>(index)].Get();
    if (candidate == nullptr) {
        return;
    }
    // The template may be switched off in the scene, so the copy is switched on explicitly while
    // the template keeps its state.
    scene().Instantiate(*candidate)->SetActive(true);
}

std::int32_t RandomSwitch::Draw(std::size_t count) const {
    // minrandom is the low end of the draw; with 2, entries 0 and 1 are never chosen.
    return engine::Random::Range(minrandom, static_cast<int>(count));
}

}  // namespace quiver::game
